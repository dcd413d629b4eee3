#pragma once

#include "domain/client/http_client.h"
#include "domain/repository/master/supplier_repository.h"

// The supplier calls of one operation, on the client it was made with.
class SupplierService final : public SupplierRepository
{
public:
    explicit SupplierService(HttpClient client) : m_client(std::move(client)) {}

    QCoro::Task<ApiReturnValue<std::vector<SupplierModel>>> getAllSupplier() override;
    QCoro::Task<ApiReturnValue<QString>> addSupplier(SupplierModel supplier) override;
    QCoro::Task<ApiReturnValue<QString>> editSupplier(SupplierModel supplier) override;
    QCoro::Task<ApiReturnValue<QString>> deleteSupplier(QString id) override;

private:
    HttpClient m_client;
};
