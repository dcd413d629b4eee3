/*
 * Serves items and destroyed goods through two ResourceCalls, and fetches a generated code with a
 * direct client request. The full item list goes through g_keptItems, which all ItemService
 * objects share, whereas destroyed goods use a plain list call. The methods that change an item do
 * not touch the kept list themselves.
 */
#include "domain/services/master/item_service.h"

// The client is needed by three members, so it is passed on without a move; moving it early would
// hand the later ones a moved-from object.
ItemService::ItemService(HttpClient client)
    : m_client(client), m_items(client, QStringLiteral("item")),
      m_destroyed(client, QStringLiteral("item/hancur-barang"))
{
}

namespace
{
// The item list of the whole program: the item page, the drop-downs of the reports and carts all
// read it, and after the first reading each only asks the server whether it changed.
KeptList<BarangModel> g_keptItems;
} // namespace

QCoro::Task<ApiReturnValue<std::vector<BarangModel>>> ItemService::getAllItem()
{
    return m_items.keptList<BarangModel>(&g_keptItems, QStringLiteral("Something Wrong While Deleting Item"));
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
    // Checked before the body is taken, so that the text of an error reply is not mistaken for a
    // code.
    service::expectStatus(response, 200, failureMessage);
    co_return ApiReturnValue<QString>{service::wholeBodyText(response, failureMessage), std::nullopt};
}

QCoro::Task<ApiReturnValue<QString>> ItemService::addItem(BarangModel item)
{
    return m_items.add(item.toJson(), QStringLiteral("Add Item Success"),
                       QStringLiteral("Something Wrong While Adding Data"));
}

QCoro::Task<ApiReturnValue<QString>> ItemService::editItem(BarangModel item)
{
    // An edit has its own JSON form, and the id travels in the path.
    return m_items.edit(item.id, item.toJsonEdit(), QStringLiteral("Edit Item Success"),
                        QStringLiteral("Something Wrong While Editting Data"));
}

QCoro::Task<ApiReturnValue<QString>> ItemService::deleteItem(QString id)
{
    return m_items.remove(std::move(id), QStringLiteral("Successfully Delete Item"),
                          QStringLiteral("Something Wrong While Deleting Item"));
}
