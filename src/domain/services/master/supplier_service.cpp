/*
 * Forwards supplier operations to the shared resource calls, adding the supplier's JSON and the
 * texts to report. The methods are not coroutines themselves: they hand back the inner call's
 * task, so a failed exchange surfaces where the caller awaits it.
 */
#include "domain/services/master/supplier_service.h"

QCoro::Task<ApiReturnValue<std::vector<SupplierModel>>> SupplierService::getAllSupplier()
{
    return m_calls.list<SupplierModel>(QStringLiteral("Something Wrong While Getting Data Supplier"));
}

QCoro::Task<ApiReturnValue<QString>> SupplierService::addSupplier(SupplierModel supplier)
{
    return m_calls.add(supplier.toJson(), QStringLiteral("Add Supplier Success"),
                       QStringLiteral("Something Wrong While Adding Supplier"));
}

QCoro::Task<ApiReturnValue<QString>> SupplierService::editSupplier(SupplierModel supplier)
{
    // The id goes into the request path and the full record into the body.
    return m_calls.edit(supplier.id, supplier.toJson(), QStringLiteral("Edit Berhasil"),
                        QStringLiteral("Something Wrong While Updating Supplier"));
}

QCoro::Task<ApiReturnValue<QString>> SupplierService::deleteSupplier(QString id)
{
    return m_calls.remove(std::move(id), QStringLiteral("Delete Supplier Success"),
                          QStringLiteral("Something Wrong While Deletting Supplier"));
}
