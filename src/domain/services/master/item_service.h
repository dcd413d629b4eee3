#pragma once

#include "domain/client/http_client.h"
#include "domain/repository/master/item_repository.h"

// One server call per operation, on the client of one state-holder operation. Lists are decoded
// on a worker thread.
class ItemService : public ItemRepository
{
public:
    explicit ItemService(HttpClient client) : m_client(std::move(client)) {}

    QCoro::Task<ApiReturnValue<std::vector<BarangModel>>> getAllItem() override;
    QCoro::Task<ApiReturnValue<std::vector<BarangModel>>> getBarangHancur() override;
    // The whole reply body is the next free code; an empty body gives no code.
    QCoro::Task<ApiReturnValue<QString>> generateCode() override;
    QCoro::Task<ApiReturnValue<QString>> addItem(BarangModel item) override;
    QCoro::Task<ApiReturnValue<QString>> editItem(BarangModel item) override;
    QCoro::Task<ApiReturnValue<QString>> deleteItem(QString id) override;

private:
    QCoro::Task<ApiReturnValue<std::vector<BarangModel>>> getList(QString path, QString failureMessage);

    HttpClient m_client;
};
