#pragma once

#include "domain/models/kondisi_model.h"
#include "pages/master/master_list_page.h"

// The condition page (menu "Data Kondisi"): numbered rows of the condition texts; "Tambah Data"
// opens AddKondisiScreen at 34 % of the window width, an activated row at 600 pixels.
class KondisiScreen : public MasterListPage
{
    Q_OBJECT
public:
    explicit KondisiScreen(QWidget *parent = nullptr);

private:
    RecordTableModel<KondisiModel> *m_model;
};
