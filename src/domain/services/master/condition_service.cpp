/*
 * Lists, adds and deletes item conditions by handing JSON, ids and message texts to ResourceCalls,
 * whose tasks are returned as they are.
 */
#include "domain/services/master/condition_service.h"

// The messages are the server team's own texts, kept as they are.
QCoro::Task<ApiReturnValue<std::vector<KondisiModel>>> ConditionService::getCondition()
{
    return m_calls.list<KondisiModel>(QStringLiteral("Something Wrong While Deleting Condition"));
}

QCoro::Task<ApiReturnValue<QString>> ConditionService::addCondition(KondisiModel condition)
{
    return m_calls.add(condition.toJson(), QStringLiteral("Add Condition Success"),
                       QStringLiteral("Something Wrong While Adding Data"));
}

QCoro::Task<ApiReturnValue<QString>> ConditionService::deleteCondition(QString id)
{
    // The id is not read again here, so it is moved on; ResourceCalls appends it to the path.
    return m_calls.remove(std::move(id), QStringLiteral("Delete Condition Success"),
                          QStringLiteral("Something Wrong While Deleting Condition"));
}
