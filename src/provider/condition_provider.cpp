/*
 * Serves the condition list and its drop-down from one service call: getAllData replaces the held
 * list, getDropdown returns a separate copy. A successful add or delete starts getAllData again.
 */
#include "provider/condition_provider.h"

#include "domain/services/master/condition_service.h"

QCoro::Task<void> ConditionProvider::getAllData()
{
    return loadList(&ConditionService::getCondition);
}

QCoro::Task<bool> ConditionProvider::addCondition(KondisiModel condition)
{
    return change(&ConditionService::addCondition, std::move(condition));
}

QCoro::Task<bool> ConditionProvider::deleteUnit(QString id)
{
    return change(&ConditionService::deleteCondition, std::move(id));
}

QCoro::Task<std::vector<KondisiModel>> ConditionProvider::getDropdown()
{
    return dropdown(&ConditionService::getCondition);
}
