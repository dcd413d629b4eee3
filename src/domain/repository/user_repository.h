/*
 * Abstract, read-only interface whose single call yields a vector of UsersModel records.
 */
#pragma once

#include "domain/client/api_return_value.h"
#include "domain/models/users_model.h"

#include <QCoroTask>
#include <vector>

class UserRepository
{
public:
    virtual ~UserRepository() = default;

    virtual QCoro::Task<ApiReturnValue<std::vector<UsersModel>>> getAllUser() = 0;
};
