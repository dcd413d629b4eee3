#pragma once

#include "domain/models/bank_account_model.h"
#include "pages/master/master_list_page.h"

// The bank-account page (menu "Data Rekening"): loads the accounts and the banks when created;
// "Tambah Data" opens AddBankAccountScreen at 34 % of the window width, an activated row at 600
// pixels.
class BankAccountScreen : public MasterListPage
{
    Q_OBJECT
public:
    explicit BankAccountScreen(QWidget *parent = nullptr);

private:
    RecordTableModel<BankAccountModel> *m_model;
};
