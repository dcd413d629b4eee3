#pragma once

#include "domain/client/api_return_value.h"
#include "domain/models/kondisi_model.h"

#include <QCoroTask>
#include <vector>

// Conditions have no edit call: the server only adds and deletes them.
class ConditionRepository
{
public:
    virtual ~ConditionRepository() = default;
    virtual QCoro::Task<ApiReturnValue<std::vector<KondisiModel>>> getCondition() = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> addCondition(KondisiModel condition) = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> deleteCondition(QString id) = 0;
};
