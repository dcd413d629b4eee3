#include "domain/services/master/item_service.h"

#include "domain/services/service_support.h"

#include <QStringDecoder>
#include <QUrl>

namespace
{
const QString itemPath = QStringLiteral("item");

// The id is one path segment: a "/" or "?" in it cannot reach another address.
QString pathOf(const QString &id)
{
    return itemPath + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(id));
}
} // namespace

QCoro::Task<ApiReturnValue<std::vector<BarangModel>>> ItemService::getList(QString path,
                                                                           QString failureMessage)
{
    const HttpResponse response = co_await m_client.get(path);
    // The list is read before the status is looked at.
    std::vector<BarangModel> items = co_await service::decodeList<BarangModel>(response.body, failureMessage);
    service::expectStatus(response, 200, failureMessage);
    co_return ApiReturnValue<std::vector<BarangModel>>{std::move(items), std::nullopt};
}

QCoro::Task<ApiReturnValue<std::vector<BarangModel>>> ItemService::getAllItem()
{
    return getList(itemPath, QStringLiteral("Something Wrong While Deleting Item"));
}

QCoro::Task<ApiReturnValue<std::vector<BarangModel>>> ItemService::getBarangHancur()
{
    return getList(QStringLiteral("item/hancur-barang"), QStringLiteral("Something Wrong While Get Item"));
}

QCoro::Task<ApiReturnValue<QString>> ItemService::generateCode()
{
    const QString failureMessage = QStringLiteral("Something Wrong While Get Code Item");
    const HttpResponse response = co_await m_client.get(QStringLiteral("item/generate-code"));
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
    const HttpResponse response = co_await m_client.post(itemPath, item.toJson());
    service::expectStatus(response, 201, QStringLiteral("Something Wrong While Adding Data"));
    co_return ApiReturnValue<QString>{QStringLiteral("Add Item Success"), std::nullopt};
}

QCoro::Task<ApiReturnValue<QString>> ItemService::editItem(BarangModel item)
{
    const HttpResponse response = co_await m_client.put(pathOf(item.id), item.toJsonEdit());
    service::expectStatus(response, 200, QStringLiteral("Something Wrong While Editting Data"));
    co_return ApiReturnValue<QString>{QStringLiteral("Edit Item Success"), std::nullopt};
}

QCoro::Task<ApiReturnValue<QString>> ItemService::deleteItem(QString id)
{
    const HttpResponse response = co_await m_client.deleteResource(pathOf(id));
    service::expectStatus(response, 200, QStringLiteral("Something Wrong While Deleting Item"));
    co_return ApiReturnValue<QString>{QStringLiteral("Successfully Delete Item"), std::nullopt};
}
