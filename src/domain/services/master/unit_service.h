/*
 * Implements the unit repository over HTTP: the constructor fixes the collection path, and the
 * overrides work through the one object bound to it.
 */
#pragma once

#include "domain/repository/master/unit_repository.h"
#include "domain/services/master/resource_calls.h"

// Units on the server path "unit".
class UnitService final : public UnitRepository
{
public:
    explicit UnitService(HttpClient client) : m_calls(std::move(client), QStringLiteral("unit")) {}

    QCoro::Task<ApiReturnValue<std::vector<SatuanModel>>> getAllUnit() override;
    QCoro::Task<ApiReturnValue<QString>> addUnit(SatuanModel unit) override;
    QCoro::Task<ApiReturnValue<QString>> editUnit(SatuanModel unit) override;
    QCoro::Task<ApiReturnValue<QString>> deleteUnit(QString id) override;

private:
    // Holds client and path for the tasks handed out, so it must outlive them.
    ResourceCalls m_calls;
};
