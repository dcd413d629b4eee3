/*
 * Binds the bank service calls to the base class; getDropdown asks the server again and leaves the
 * held list untouched.
 */
#include "provider/bank_provider.h"

#include "domain/services/master/bank_service.h"

QCoro::Task<void> BankProvider::getAllData()
{
    return loadList(&BankService::getBank);
}

QCoro::Task<bool> BankProvider::addBank(BankModel bank)
{
    return change(&BankService::addBank, std::move(bank));
}

QCoro::Task<std::vector<BankModel>> BankProvider::getDropdown()
{
    return dropdown(&BankService::getBank);
}
