/*
 * Loads categories through the base class, which replaces a list only when an answer arrives. The
 * main list and both drop-downs drop inactive records, while the sub-category list keeps them.
 */
#include "provider/category_provider.h"

#include "domain/services/master/category_service.h"
#include "domain/services/toast.h"

namespace
{
bool isActive(const KategoriModel &node)
{
    return node.status;
}
} // namespace

QCoro::Task<void> CategoryProvider::getAllData()
{
    // The filter sees only the records of the answer itself, so inactive children inside a kept
    // node stay.
    return loadList(&CategoryService::getAllCategory, &isActive);
}

QCoro::Task<void> CategoryProvider::getAllSubData()
{
    // Emits changed() like the main load, but isListLoading() does not count it.
    return loadInto(&m_subList, &CategoryService::getAllSubCategory);
}

QCoro::Task<std::vector<KategoriModel>> CategoryProvider::getDropdown()
{
    return dropdown(&CategoryService::getAllSubCategory, &isActive);
}

QCoro::Task<std::vector<KategoriModel>> CategoryProvider::getDropdownAll()
{
    return dropdown(&CategoryService::getAllCategoryV2, &isActive);
}

QCoro::Task<bool> CategoryProvider::addCategory(KategoriModel node)
{
    // Awaited here, unlike edit and delete, because the toast must wait for the server's answer.
    const bool added = co_await change(&CategoryService::addCategory, std::move(node));
    if (added) Toast::success(QStringLiteral("Category Has Been Added"));
    co_return added;
}

QCoro::Task<bool> CategoryProvider::editCategory(KategoriModel node)
{
    return change(&CategoryService::EditCategory, std::move(node));
}

QCoro::Task<bool> CategoryProvider::deleteCategory(KategoriModel node)
{
    return change(&CategoryService::DeleteCategory, std::move(node));
}
