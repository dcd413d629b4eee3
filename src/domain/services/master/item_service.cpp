#include "domain/services/master/item_service.h"

#include <QStringDecoder>

ItemService::ItemService(HttpClient client)
    : m_client(client), m_items(client, QStringLiteral("item")),
      m_destroyed(client, QStringLiteral("item/hancur-barang"))
{
}

QCoro::Task<ApiReturnValue<std::vector<BarangModel>>> ItemService::getAllItem()
{
    return m_items.list<BarangModel>(QStringLiteral("Something Wrong While Deleting Item"));
}

QCoro::Task<ApiReturnValue<std::vector<BarangModel>>> ItemService::getBarangHancur()
{
    return m_destroyed.list<BarangModel>(QStringLiteral("Something Wrong While Get Item"));
}

QCoro::Task<ApiReturnValue<QString>> ItemService::generateCode()
{
    const QString failureMessage = QStringLiteral("Something Wrong While Get Code Item");
    QString path = QStringLiteral("item/generate-code");
    QueryParams noQuery;
    const HttpResponse response = co_await m_client.get(std::move(path), std::move(noQuery));
    service::expectStatus(response, 200, failureMessage);

    // A JSON object or array is not a code.
    const auto json = nlohmann::json::parse(response.body.constData(),
                                            response.body.constData() + response.body.size(), nullptr, false);
    if (json.is_object() || json.is_array()) throw ApiFailure(failureMessage);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString code = utf8.decode(response.body);
    if (utf8.hasError()) throw ApiFailure(failureMessage);
    if (code.isEmpty()) co_return ApiReturnValue<QString>{};
    co_return ApiReturnValue<QString>{code, std::nullopt};
}

QCoro::Task<ApiReturnValue<QString>> ItemService::addItem(BarangModel item)
{
    return m_items.add(item.toJson(), QStringLiteral("Add Item Success"),
                       QStringLiteral("Something Wrong While Adding Data"));
}

QCoro::Task<ApiReturnValue<QString>> ItemService::editItem(BarangModel item)
{
    return m_items.edit(item.id, item.toJsonEdit(), QStringLiteral("Edit Item Success"),
                        QStringLiteral("Something Wrong While Editting Data"));
}

QCoro::Task<ApiReturnValue<QString>> ItemService::deleteItem(QString id)
{
    return m_items.remove(std::move(id), QStringLiteral("Successfully Delete Item"),
                          QStringLiteral("Something Wrong While Deleting Item"));
}
