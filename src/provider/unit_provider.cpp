/*
 * Pairs each unit operation with its UnitService method and leaves the call itself to the helpers
 * loadList, change and dropdown.
 */
#include "provider/unit_provider.h"

#include "domain/services/master/unit_service.h"

QCoro::Task<void> UnitProvider::getAllData()
{
    return loadList(&UnitService::getAllUnit);
}

QCoro::Task<bool> UnitProvider::addUnit(SatuanModel unit)
{
    return change(&UnitService::addUnit, std::move(unit));
}

QCoro::Task<bool> UnitProvider::editUnit(SatuanModel unit)
{
    return change(&UnitService::editUnit, std::move(unit));
}

QCoro::Task<bool> UnitProvider::deleteUnit(QString id)
{
    return change(&UnitService::deleteUnit, std::move(id));
}

// Returns the records to the caller, using the same service method as getAllData.
QCoro::Task<std::vector<SatuanModel>> UnitProvider::getDropdown()
{
    return dropdown(&UnitService::getAllUnit);
}
