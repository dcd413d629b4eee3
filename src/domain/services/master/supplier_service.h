/*
 * Implements the supplier repository over HTTP: the client is bound once to the collection path,
 * and the overrides hand their data and messages to that one object.
 */
#pragma once

#include "domain/repository/master/supplier_repository.h"
#include "domain/services/master/resource_calls.h"

// Suppliers on the server path "suppliers".
class SupplierService final : public SupplierRepository
{
public:
    explicit SupplierService(HttpClient client) : m_calls(std::move(client), QStringLiteral("suppliers")) {}

    QCoro::Task<ApiReturnValue<std::vector<SupplierModel>>> getAllSupplier() override;
    QCoro::Task<ApiReturnValue<QString>> addSupplier(SupplierModel supplier) override;
    QCoro::Task<ApiReturnValue<QString>> editSupplier(SupplierModel supplier) override;
    QCoro::Task<ApiReturnValue<QString>> deleteSupplier(QString id) override;

private:
    // Tasks returned by the overrides work on this member, so keep the service alive until they
    // finish.
    ResourceCalls m_calls;
};
