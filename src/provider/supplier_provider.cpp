/*
 * Pairs each supplier operation with its SupplierService method and leaves the call itself to the
 * helpers loadList, change and dropdown.
 */
#include "provider/supplier_provider.h"

#include "domain/services/master/supplier_service.h"

QCoro::Task<void> SupplierProvider::getAllData()
{
    return loadList(&SupplierService::getAllSupplier);
}

QCoro::Task<bool> SupplierProvider::addData(SupplierModel supplier)
{
    return change(&SupplierService::addSupplier, std::move(supplier));
}

QCoro::Task<bool> SupplierProvider::editData(SupplierModel supplier)
{
    return change(&SupplierService::editSupplier, std::move(supplier));
}

QCoro::Task<bool> SupplierProvider::deleteData(QString id)
{
    return change(&SupplierService::deleteSupplier, std::move(id));
}

// Asks the same service method as getAllData, but hands the records to the caller.
QCoro::Task<std::vector<SupplierModel>> SupplierProvider::getDropdown()
{
    return dropdown(&SupplierService::getAllSupplier);
}
