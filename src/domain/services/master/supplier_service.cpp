#include "domain/services/master/supplier_service.h"

#include "domain/services/service_support.h"

namespace
{
const QString path = QStringLiteral("suppliers");
}

QCoro::Task<ApiReturnValue<std::vector<SupplierModel>>> SupplierService::getAllSupplier()
{
    const QString failure = QStringLiteral("Something Wrong While Getting Data Supplier");
    const HttpResponse response = co_await m_client.get(path);
    service::expectStatus(response, 200, failure);
    // Awaited apart from the braced result: GCC 12 mishandles co_await inside braced initialisers.
    std::vector<SupplierModel> records = co_await service::decodeList<SupplierModel>(response.body, failure);
    co_return ApiReturnValue<std::vector<SupplierModel>>{std::move(records), std::nullopt};
}

QCoro::Task<ApiReturnValue<QString>> SupplierService::addSupplier(SupplierModel supplier)
{
    const HttpResponse response = co_await m_client.post(path, supplier.toJson());
    service::expectStatus(response, 201, QStringLiteral("Something Wrong While Adding Supplier"));
    co_return ApiReturnValue<QString>{QStringLiteral("Add Supplier Success"), std::nullopt};
}

QCoro::Task<ApiReturnValue<QString>> SupplierService::editSupplier(SupplierModel supplier)
{
    const HttpResponse response =
        co_await m_client.put(path + QLatin1Char('/') + supplier.id, supplier.toJson());
    service::expectStatus(response, 200, QStringLiteral("Something Wrong While Updating Supplier"));
    co_return ApiReturnValue<QString>{QStringLiteral("Edit Berhasil"), std::nullopt};
}

QCoro::Task<ApiReturnValue<QString>> SupplierService::deleteSupplier(QString id)
{
    const HttpResponse response = co_await m_client.deleteResource(path + QLatin1Char('/') + id);
    service::expectStatus(response, 200, QStringLiteral("Something Wrong While Deletting Supplier"));
    co_return ApiReturnValue<QString>{QStringLiteral("Delete Supplier Success"), std::nullopt};
}
