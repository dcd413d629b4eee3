/*
 * Abstract interface for listing, adding, editing and deleting SatuanModel records; the read
 * yields a vector, each change yields a text, and a deletion needs the id alone.
 */
#pragma once

#include "domain/client/api_return_value.h"
#include "domain/models/satuan_model.h"

#include <QCoroTask>
#include <vector>

class UnitRepository
{
public:
    virtual ~UnitRepository() = default;
    virtual QCoro::Task<ApiReturnValue<std::vector<SatuanModel>>> getAllUnit() = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> addUnit(SatuanModel unit) = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> editUnit(SatuanModel unit) = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> deleteUnit(QString id) = 0;
};
