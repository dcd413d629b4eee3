/*
 * Forwards unit operations to the shared resource calls, which own the HTTP methods, status checks
 * and reading of the list. What remains here is turning a unit into JSON and choosing the texts.
 */
#include "domain/services/master/unit_service.h"

QCoro::Task<ApiReturnValue<std::vector<SatuanModel>>> UnitService::getAllUnit()
{
    return m_calls.list<SatuanModel>(QStringLiteral("Something Wrong While Getting Unit"));
}

QCoro::Task<ApiReturnValue<QString>> UnitService::addUnit(SatuanModel unit)
{
    return m_calls.add(unit.toJson(), QStringLiteral("Add Unit Success"),
                       QStringLiteral("Something Wrong While Adding Unit"));
}

QCoro::Task<ApiReturnValue<QString>> UnitService::editUnit(SatuanModel unit)
{
    return m_calls.edit(unit.id, unit.toJson(), QStringLiteral("Add Unit Success"),
                        QStringLiteral("Something Wrong While Adding Unit"));
}

QCoro::Task<ApiReturnValue<QString>> UnitService::deleteUnit(QString id)
{
    // The id is this call's own copy, so it can be moved on.
    return m_calls.remove(std::move(id), QStringLiteral("Delete Unit Success"),
                          QStringLiteral("Something Wrong While Deleting Unit"));
}
