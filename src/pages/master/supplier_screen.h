#pragma once

#include "domain/models/supplier_model.h"
#include "pages/master/master_list_page.h"

// The supplier page (menu "Data Supplier", the first page after login): loads the suppliers when
// created; "Tambah Data" and an activated row open AddSupplierWidget in the side sheet.
class SupplierScreen : public MasterListPage
{
    Q_OBJECT
public:
    explicit SupplierScreen(QWidget *parent = nullptr);

private:
    RecordTableModel<SupplierModel> *m_model;
};
