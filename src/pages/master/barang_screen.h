#pragma once

#include "pages/master/master_list_page.h"

class BarangTableModel;

// The item page (menu "Data Barang"): loads the items, sub-categories, suppliers and units when
// created; "Tambah Data" and an activated row open AddBarangScreen at 44 % of the window width;
// a click on a picture shows it on a card inside the window, at most 80 % of the window.
class BarangScreen : public MasterListPage
{
    Q_OBJECT
public:
    explicit BarangScreen(QWidget *parent = nullptr);

private:
    void showPicture(int row);

    BarangTableModel *m_model;
};
