#pragma once

#include "domain/models/bank_model.h"
#include "provider/master_data_provider.h"

// The bank list: it has no page; it serves the bank drop-down and the pre-selection of the
// bank-account sheet.
class BankProvider : public MasterDataProvider<BankModel>
{
    Q_OBJECT
public:
    QCoro::Task<void> getAllData() override;
    QCoro::Task<bool> addBank(BankModel bank);
    QCoro::Task<std::vector<BankModel>> getDropdown();
};
