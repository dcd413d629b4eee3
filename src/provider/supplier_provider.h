#pragma once

#include "domain/models/supplier_model.h"
#include "provider/master_data_provider.h"

// The supplier list of the supplier page, and the supplier drop-downs of the item sheet and the
// take-out dialog.
class SupplierProvider : public MasterDataProvider<SupplierModel>
{
    Q_OBJECT
public:
    // An empty answer empties the list, so a deleted last supplier disappears from the page.
    QCoro::Task<void> getAllData() override;
    QCoro::Task<bool> addData(SupplierModel supplier);
    QCoro::Task<bool> editData(SupplierModel supplier);
    QCoro::Task<bool> deleteData(QString id);
    QCoro::Task<std::vector<SupplierModel>> getDropdown();
};
