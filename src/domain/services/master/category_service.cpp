#include "domain/services/master/category_service.h"

#include "domain/services/service_support.h"

namespace
{
const QString path = QStringLiteral("category");
}

QCoro::Task<ApiReturnValue<std::vector<KategoriModel>>> CategoryService::getList(QString listPath,
                                                                                 QString failure)
{
    const HttpResponse response = co_await m_client.get(listPath);
    service::expectStatus(response, 200, failure);
    // Awaited apart from the braced result: GCC 12 mishandles co_await inside braced initialisers.
    std::vector<KategoriModel> records = co_await service::decodeList<KategoriModel>(response.body, failure);
    co_return ApiReturnValue<std::vector<KategoriModel>>{std::move(records), std::nullopt};
}

QCoro::Task<ApiReturnValue<std::vector<KategoriModel>>> CategoryService::getAllCategory()
{
    return getList(path, QStringLiteral("Something Wrong While Getting Category"));
}

QCoro::Task<ApiReturnValue<std::vector<KategoriModel>>> CategoryService::getAllCategoryV2()
{
    return getList(QStringLiteral("category/all-category"),
                   QStringLiteral("Something Wrong While Getting Category"));
}

QCoro::Task<ApiReturnValue<std::vector<KategoriModel>>> CategoryService::getAllSubCategory()
{
    return getList(QStringLiteral("category/sub-categories"),
                   QStringLiteral("Something Wrong While Getting Sub Category"));
}

QCoro::Task<ApiReturnValue<QString>> CategoryService::addCategory(KategoriModel node)
{
    const HttpResponse response = co_await m_client.post(path, node.toJson());
    service::expectStatus(response, 201, QStringLiteral("Something Wrong While Adding Category"));
    co_return ApiReturnValue<QString>{QStringLiteral("Add Category Success"), std::nullopt};
}

QCoro::Task<ApiReturnValue<QString>> CategoryService::EditCategory(KategoriModel node)
{
    const HttpResponse response = co_await m_client.put(path, node.toJsonEdit());
    service::expectStatus(response, 200, QStringLiteral("Something Wrong While Editing Category"));
    co_return ApiReturnValue<QString>{QStringLiteral("Edit Category Success"), std::nullopt};
}

QCoro::Task<ApiReturnValue<QString>> CategoryService::DeleteCategory(KategoriModel node)
{
    const HttpResponse response = co_await m_client.deleteResource(path, node.toJsonDelete());
    service::expectStatus(response, 200, QStringLiteral("Something Wrong While Delete Category"));
    co_return ApiReturnValue<QString>{QStringLiteral("Delete Category Success"), std::nullopt};
}
