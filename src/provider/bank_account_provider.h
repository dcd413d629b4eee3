#pragma once

#include "domain/models/bank_account_model.h"
#include "provider/master_data_provider.h"

// The shop's bank accounts. The operations keep the names addBank, editBank and deleteBank the
// pages know them by, although they act on bank accounts.
class BankAccountProvider : public MasterDataProvider<BankAccountModel>
{
    Q_OBJECT
public:
    QCoro::Task<void> getAllData() override;
    QCoro::Task<bool> addBank(BankAccountModel account);
    QCoro::Task<bool> editBank(BankAccountModel account);
    QCoro::Task<bool> deleteBank(QString id);
};
