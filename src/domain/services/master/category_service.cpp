/*
 * Maps the category calls onto ResourceCalls. The three reads yield the same record type and
 * differ in the path argument they pass, while adding, editing and deleting each send their own
 * JSON form of the node.
 */
#include "domain/services/master/category_service.h"

QCoro::Task<ApiReturnValue<std::vector<KategoriModel>>> CategoryService::getAllCategory()
{
    return m_calls.list<KategoriModel>(QStringLiteral("Something Wrong While Getting Category"));
}

QCoro::Task<ApiReturnValue<std::vector<KategoriModel>>> CategoryService::getAllCategoryV2()
{
    // Record type and failure text match getAllCategory, so a failure message does not tell which
    // of the two reads failed.
    return m_calls.list<KategoriModel>(QStringLiteral("Something Wrong While Getting Category"),
                                       QStringLiteral("all-category"));
}

QCoro::Task<ApiReturnValue<std::vector<KategoriModel>>> CategoryService::getAllSubCategory()
{
    return m_calls.list<KategoriModel>(QStringLiteral("Something Wrong While Getting Sub Category"),
                                       QStringLiteral("sub-categories"));
}

QCoro::Task<ApiReturnValue<QString>> CategoryService::addCategory(KategoriModel node)
{
    return m_calls.add(node.toJson(), QStringLiteral("Add Category Success"),
                       QStringLiteral("Something Wrong While Adding Category"));
}

QCoro::Task<ApiReturnValue<QString>> CategoryService::EditCategory(KategoriModel node)
{
    // editInBody sends to the bare resource path, so whatever identifies the node has to be inside
    // toJsonEdit().
    return m_calls.editInBody(node.toJsonEdit(), QStringLiteral("Edit Category Success"),
                              QStringLiteral("Something Wrong While Editing Category"));
}

QCoro::Task<ApiReturnValue<QString>> CategoryService::DeleteCategory(KategoriModel node)
{
    // The same holds for a deletion: the path does not say which node is meant.
    return m_calls.removeInBody(node.toJsonDelete(), QStringLiteral("Delete Category Success"),
                                QStringLiteral("Something Wrong While Delete Category"));
}
