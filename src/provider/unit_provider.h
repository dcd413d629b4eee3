#pragma once

#include "domain/models/satuan_model.h"
#include "provider/master_data_provider.h"

// The unit list of the unit page, and the unit drop-down of the item sheet.
class UnitProvider : public MasterDataProvider<SatuanModel>
{
    Q_OBJECT
public:
    QCoro::Task<void> getAllData() override;
    QCoro::Task<bool> addUnit(SatuanModel unit);
    QCoro::Task<bool> editUnit(SatuanModel unit);
    QCoro::Task<bool> deleteUnit(QString id);
    QCoro::Task<std::vector<SatuanModel>> getDropdown();
};
