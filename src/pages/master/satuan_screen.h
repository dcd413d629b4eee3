#pragma once

#include "domain/models/satuan_model.h"
#include "pages/master/master_list_page.h"

// The unit page (menu "Data Satuan"): loads the units when created; "Tambah Data" and an
// activated row open AddSatuanScreen at 34 % of the window width.
class SatuanScreen : public MasterListPage
{
    Q_OBJECT
public:
    explicit SatuanScreen(QWidget *parent = nullptr);

private:
    RecordTableModel<SatuanModel> *m_model;
};
