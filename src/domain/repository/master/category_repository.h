#pragma once

#include "domain/client/api_return_value.h"
#include "domain/models/kategori_model.h"

#include <QCoroTask>
#include <vector>

class CategoryRepository
{
public:
    virtual ~CategoryRepository() = default;

    // The top-level nodes with their children.
    virtual QCoro::Task<ApiReturnValue<std::vector<KategoriModel>>> getAllCategory() = 0;
    virtual QCoro::Task<ApiReturnValue<std::vector<KategoriModel>>> getAllCategoryV2() = 0;
    virtual QCoro::Task<ApiReturnValue<std::vector<KategoriModel>>> getAllSubCategory() = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> addCategory(KategoriModel node) = 0;
    // Edit and delete address the node by the code in the body.
    virtual QCoro::Task<ApiReturnValue<QString>> EditCategory(KategoriModel node) = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> DeleteCategory(KategoriModel node) = 0;
};
