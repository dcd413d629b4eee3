#pragma once

#include "domain/models/kategori_model.h"
#include "provider/master_data_provider.h"

// The category tree of the category page (its active top-level nodes), the sub-category list of
// the item pages, and the two sub-category drop-down sources.
class CategoryProvider : public MasterDataProvider<KategoriModel>
{
    Q_OBJECT
public:
    // list() = the active top-level nodes, each with all its children.
    QCoro::Task<void> getAllData() override;
    // subList() = every node of "category/sub-categories", active or not.
    QCoro::Task<void> getAllSubData();
    const std::vector<KategoriModel> &subList() const { return m_subList; }
    // The active nodes of "category/sub-categories" (item sheet), of "category/all-category"
    // (report filters); empty on failure.
    QCoro::Task<std::vector<KategoriModel>> getDropdown();
    QCoro::Task<std::vector<KategoriModel>> getDropdownAll();

    // Adding also shows "Category Has Been Added".
    QCoro::Task<bool> addCategory(KategoriModel node);
    QCoro::Task<bool> editCategory(KategoriModel node);
    QCoro::Task<bool> deleteCategory(KategoriModel node);

private:
    std::vector<KategoriModel> m_subList;
};
