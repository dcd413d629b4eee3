/*
 * Declares the asynchronous calls that list the banks and add one; it offers no edit or delete.
 */
#pragma once

#include "domain/client/api_return_value.h"
#include "domain/models/bank_model.h"

#include <QCoroTask>
#include <vector>

class BankRepository
{
public:
    virtual ~BankRepository() = default;
    virtual QCoro::Task<ApiReturnValue<std::vector<BankModel>>> getBank() = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> addBank(BankModel bank) = 0;
};
