/*
 * Declares the asynchronous item calls as an interface, each giving an ApiReturnValue once
 * awaited.
 */
#pragma once

#include "domain/client/api_return_value.h"
#include "domain/models/barang_model.h"

#include <QCoroTask>
#include <vector>

// The item calls of the back-office server.
class ItemRepository
{
public:
    // Virtual so that an implementation can be destroyed through an ItemRepository pointer.
    virtual ~ItemRepository() = default;

    virtual QCoro::Task<ApiReturnValue<std::vector<BarangModel>>> getAllItem() = 0;
    virtual QCoro::Task<ApiReturnValue<std::vector<BarangModel>>> getBarangHancur() = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> generateCode() = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> addItem(BarangModel item) = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> editItem(BarangModel item) = 0;
    // Takes the id alone, while add and edit take the whole item.
    virtual QCoro::Task<ApiReturnValue<QString>> deleteItem(QString id) = 0;
};
