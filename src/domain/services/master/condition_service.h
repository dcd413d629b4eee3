/*
 * Implements ConditionRepository by delegation: listing, adding and deleting share one
 * ResourceCalls member whose path is fixed at construction. The overrides include no edit of an
 * existing condition.
 */
#pragma once

#include "domain/repository/master/condition_repository.h"
#include "domain/services/master/resource_calls.h"

// Item conditions on the server path "condition".
class ConditionService final : public ConditionRepository
{
public:
    explicit ConditionService(HttpClient client) : m_calls(std::move(client), QStringLiteral("condition")) {}

    QCoro::Task<ApiReturnValue<std::vector<KondisiModel>>> getCondition() override;
    QCoro::Task<ApiReturnValue<QString>> addCondition(KondisiModel condition) override;
    QCoro::Task<ApiReturnValue<QString>> deleteCondition(QString id) override;

private:
    ResourceCalls m_calls;
};
