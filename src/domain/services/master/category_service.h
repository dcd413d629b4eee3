#pragma once

#include "domain/client/http_client.h"
#include "domain/repository/master/category_repository.h"

// The category calls of one operation, on the client it was made with.
class CategoryService final : public CategoryRepository
{
public:
    explicit CategoryService(HttpClient client) : m_client(std::move(client)) {}

    QCoro::Task<ApiReturnValue<std::vector<KategoriModel>>> getAllCategory() override;
    QCoro::Task<ApiReturnValue<std::vector<KategoriModel>>> getAllCategoryV2() override;
    QCoro::Task<ApiReturnValue<std::vector<KategoriModel>>> getAllSubCategory() override;
    QCoro::Task<ApiReturnValue<QString>> addCategory(KategoriModel node) override;
    QCoro::Task<ApiReturnValue<QString>> EditCategory(KategoriModel node) override;
    QCoro::Task<ApiReturnValue<QString>> DeleteCategory(KategoriModel node) override;

private:
    QCoro::Task<ApiReturnValue<std::vector<KategoriModel>>> getList(QString path, QString failure);

    HttpClient m_client;
};
