/*
 * Abstract interface for listing, adding, editing and deleting suppliers as awaitable tasks;
 * models and ids are taken by value, so a suspended implementation keeps its own copy after the
 * caller's has gone.
 */
#pragma once

#include "domain/client/api_return_value.h"
#include "domain/models/supplier_model.h"

#include <QCoroTask>
#include <vector>

class SupplierRepository
{
public:
    virtual ~SupplierRepository() = default;

    virtual QCoro::Task<ApiReturnValue<std::vector<SupplierModel>>> getAllSupplier() = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> addSupplier(SupplierModel supplier) = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> editSupplier(SupplierModel supplier) = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> deleteSupplier(QString id) = 0;
};
