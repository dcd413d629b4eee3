/*
 * Lists and adds banks by passing the record's JSON and the message texts to ResourceCalls and
 * returning its task directly, without a co_await of its own.
 */
#include "domain/services/master/bank_service.h"

QCoro::Task<ApiReturnValue<std::vector<BankModel>>> BankService::getBank()
{
    return m_calls.list<BankModel>(QStringLiteral("Something Wrong While Deleting Condition"));
}

QCoro::Task<ApiReturnValue<QString>> BankService::addBank(BankModel bank)
{
    return m_calls.add(bank.toJson(), QStringLiteral("Add Bank Success"),
                       QStringLiteral("Something Wrong While Adding Data"));
}
