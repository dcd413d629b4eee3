/*
 * Hands the bank-account service calls to the base class, which holds the list and the overlay. A
 * successful add, edit or delete starts getAllData again, so callers need not reload.
 */
#include "provider/bank_account_provider.h"

#include "domain/services/master/bank_account_service.h"

QCoro::Task<void> BankAccountProvider::getAllData()
{
    return loadList(&BankAccountService::getBankAccount);
}

QCoro::Task<bool> BankAccountProvider::addBank(BankAccountModel account)
{
    return change(&BankAccountService::addBankAccount, std::move(account));
}

QCoro::Task<bool> BankAccountProvider::editBank(BankAccountModel account)
{
    return change(&BankAccountService::editBankAccount, std::move(account));
}

QCoro::Task<bool> BankAccountProvider::deleteBank(QString id)
{
    return change(&BankAccountService::deleteBankAccount, std::move(id));
}
