#pragma once

#include "domain/repository/master/item_repository.h"
#include "domain/services/master/resource_calls.h"

// Items on the server path "item", the destroyed goods on "item/hancur-barang", and the next
// free item code on "item/generate-code".
class ItemService final : public ItemRepository
{
public:
    explicit ItemService(HttpClient client);

    QCoro::Task<ApiReturnValue<std::vector<BarangModel>>> getAllItem() override;
    QCoro::Task<ApiReturnValue<std::vector<BarangModel>>> getBarangHancur() override;
    // The whole reply body is the code; an empty body gives no code.
    QCoro::Task<ApiReturnValue<QString>> generateCode() override;
    QCoro::Task<ApiReturnValue<QString>> addItem(BarangModel item) override;
    QCoro::Task<ApiReturnValue<QString>> editItem(BarangModel item) override;
    QCoro::Task<ApiReturnValue<QString>> deleteItem(QString id) override;

private:
    HttpClient m_client;
    ResourceCalls m_items;
    ResourceCalls m_destroyed;
};
