/*
 * Implements BankRepository with a list call and an add call, both going through one ResourceCalls
 * that is bound to its path in the constructor.
 */
#pragma once

#include "domain/repository/master/bank_repository.h"
#include "domain/services/master/resource_calls.h"

// Banks on the server path "banks".
class BankService final : public BankRepository
{
public:
    explicit BankService(HttpClient client) : m_calls(std::move(client), QStringLiteral("banks")) {}

    QCoro::Task<ApiReturnValue<std::vector<BankModel>>> getBank() override;
    QCoro::Task<ApiReturnValue<QString>> addBank(BankModel bank) override;

private:
    ResourceCalls m_calls;
};
