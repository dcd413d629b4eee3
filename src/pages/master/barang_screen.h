#pragma once

#include "pages/master/master_list_page.h"

class BarangTableModel;
class CustomButton;

// The item page (menu "Data Barang"): loads the items, sub-categories, suppliers and units when
// created; "Tambah Data" and an activated row open AddBarangScreen at 44 % of the window width;
// a click on a picture shows it on a card inside the window, at most 80 % of the window.
// "Cetak Label" (Ctrl+P) opens the label dialog for the chosen rows (several with Shift or Ctrl),
// or for every row the search shows when none is chosen.
class BarangScreen : public MasterListPage
{
    Q_OBJECT
public:
    explicit BarangScreen(QWidget *parent = nullptr);

    CustomButton *printLabelsButton() const { return m_printLabels; }

private:
    void showPicture(int row);
    void printLabels();

    BarangTableModel *m_model;
    CustomButton *m_printLabels;
};
