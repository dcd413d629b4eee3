#pragma once

#include "domain/repository/master/category_repository.h"
#include "domain/services/master/resource_calls.h"

// The category tree on the server path "category"; edit and delete name the node by its code in
// the body.
class CategoryService final : public CategoryRepository
{
public:
    explicit CategoryService(HttpClient client) : m_calls(std::move(client), QStringLiteral("category")) {}

    QCoro::Task<ApiReturnValue<std::vector<KategoriModel>>> getAllCategory() override;
    QCoro::Task<ApiReturnValue<std::vector<KategoriModel>>> getAllCategoryV2() override;
    QCoro::Task<ApiReturnValue<std::vector<KategoriModel>>> getAllSubCategory() override;
    QCoro::Task<ApiReturnValue<QString>> addCategory(KategoriModel node) override;
    QCoro::Task<ApiReturnValue<QString>> EditCategory(KategoriModel node) override;
    QCoro::Task<ApiReturnValue<QString>> DeleteCategory(KategoriModel node) override;

private:
    ResourceCalls m_calls;
};
