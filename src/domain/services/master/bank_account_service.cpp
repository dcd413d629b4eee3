/*
 * Answers the four bank account calls by passing JSON, ids and message texts to ResourceCalls,
 * which sends the requests. The methods are not coroutines themselves: they return the task they
 * get back.
 */
#include "domain/services/master/bank_account_service.h"

QCoro::Task<ApiReturnValue<std::vector<BankAccountModel>>> BankAccountService::getBankAccount()
{
    return m_calls.list<BankAccountModel>(QStringLiteral("Something Wrong While Getting Bank Account Data"));
}

QCoro::Task<ApiReturnValue<QString>> BankAccountService::addBankAccount(BankAccountModel account)
{
    return m_calls.add(account.toJson(), QStringLiteral("Add Bank Account Success"),
                       QStringLiteral("Something Wrong While Adding Data"));
}

QCoro::Task<ApiReturnValue<QString>> BankAccountService::editBankAccount(BankAccountModel account)
{
    // The id is read from the account and goes into the path, so the account must carry the id of
    // the stored record to change.
    return m_calls.edit(account.id, account.toJson(), QStringLiteral("Update Data Bank Account Success"),
                        QStringLiteral("Something Wrong While Deleting Condition"));
}

QCoro::Task<ApiReturnValue<QString>> BankAccountService::deleteBankAccount(QString id)
{
    return m_calls.remove(std::move(id), QStringLiteral("Delete Bank Account Success"),
                          QStringLiteral("Something Wrong While Deleting Condition"));
}
