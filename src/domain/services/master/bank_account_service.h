/*
 * Implements BankAccountRepository by delegating each call to one ResourceCalls member. Methods
 * such as ResourceCalls::add are coroutines that keep only a pointer to that member, so the
 * service should stay alive until a returned task has finished.
 */
#pragma once

#include "domain/repository/master/bank_account_repository.h"
#include "domain/services/master/resource_calls.h"

// The shop's bank accounts on the server path "bank_accounts".
class BankAccountService final : public BankAccountRepository
{
public:
    explicit BankAccountService(HttpClient client)
        : m_calls(std::move(client), QStringLiteral("bank_accounts"))
    {
    }

    QCoro::Task<ApiReturnValue<std::vector<BankAccountModel>>> getBankAccount() override;
    QCoro::Task<ApiReturnValue<QString>> addBankAccount(BankAccountModel account) override;
    QCoro::Task<ApiReturnValue<QString>> editBankAccount(BankAccountModel account) override;
    QCoro::Task<ApiReturnValue<QString>> deleteBankAccount(QString id) override;

private:
    ResourceCalls m_calls;
};
