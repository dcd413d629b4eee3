#pragma once

#include "domain/models/kondisi_model.h"
#include "provider/master_data_provider.h"

// The condition list of the condition page, and the "Kondisi" drop-down of the transaction page.
// The delete operation is called deleteUnit, as the other pages know it.
class ConditionProvider : public MasterDataProvider<KondisiModel>
{
    Q_OBJECT
public:
    QCoro::Task<void> getAllData() override;
    QCoro::Task<bool> addCondition(KondisiModel condition);
    QCoro::Task<bool> deleteUnit(QString id);
    QCoro::Task<std::vector<KondisiModel>> getDropdown();
};
