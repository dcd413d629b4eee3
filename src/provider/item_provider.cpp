/*
 * Keeps the item list in step with the server and holds two promotion carts in memory. Item
 * changes go through changeItem, which starts a reload once the server has accepted them.
 * Drop-down lists come from quietList and never touch the held list. The cart methods make no
 * server call and emit promoCartsChanged even when nothing was altered.
 */
#include "provider/item_provider.h"

#include "domain/services/master/item_service.h"

#include <algorithm>

QCoro::Task<void> ItemProvider::getAllData()
{
    return loadList(&ItemService::getAllItem);
}

QCoro::Task<std::vector<BarangModel>>
ItemProvider::quietList(QCoro::Task<ApiReturnValue<std::vector<BarangModel>>> (ItemService::*operation)())
{
    ServiceAnswer<std::vector<BarangModel>> answer =
        co_await callService(CallOptions{.overlay = Overlay::none}, m_utility, operation);
    co_return answer.take().value_or(std::vector<BarangModel>{});
}

QCoro::Task<std::vector<BarangModel>> ItemProvider::getDropdown()
{
    return quietList(&ItemService::getAllItem);
}

QCoro::Task<std::vector<BarangModel>> ItemProvider::getDropdownHancur()
{
    return quietList(&ItemService::getBarangHancur);
}

QCoro::Task<QString> ItemProvider::generateCode()
{
    ServiceAnswer<QString> answer = co_await callService(m_utility, &ItemService::generateCode);
    co_return answer.take().value_or(QStringLiteral("-"));
}

template <class Arg>
QCoro::Task<bool>
ItemProvider::changeItem(QCoro::Task<ApiReturnValue<QString>> (ItemService::*operation)(Arg), Arg argument,
                         After after)
{
    // The holder may be destroyed while the call is awaited, so it is checked before any member is
    // used again.
    QPointer<ItemProvider> self(this);
    const CallOptions oneAction{.action = UserAction()};
    ServiceAnswer<QString> answer =
        co_await callService(oneAction, m_utility, operation, std::move(argument));
    if (!self || !answer) co_return false;
    // Must come before the reload starts: there is one overlay, and ending it later would also
    // hide the one the reload raises.
    answer.endLoading();
    if (after == After::reloadThenNotify) {
        // The task runs at once up to its first wait, so listeners of changed() already find the
        // list marked as loading. In the other branch they are told before the reload begins.
        startDetached(getAllData());
        emit changed();
    } else {
        emit changed();
        startDetached(getAllData());
    }
    co_return true;
}

QCoro::Task<bool> ItemProvider::addItem(BarangModel item)
{
    return changeItem(&ItemService::addItem, std::move(item), After::reloadThenNotify);
}

QCoro::Task<bool> ItemProvider::editItem(BarangModel item)
{
    return changeItem(&ItemService::editItem, std::move(item), After::notifyThenReload);
}

QCoro::Task<bool> ItemProvider::deleteItem(QString id)
{
    return changeItem(&ItemService::deleteItem, std::move(id), After::notifyThenReload);
}

void ItemProvider::addCartPromo(BarangModelPromoTemp line, bool edit)
{
    // Lines match on the whole item, not on its code alone, and the replaced line keeps its place
    // in the cart.
    const auto same = std::ranges::find_if(m_cartPromo, [&line](const BarangModelPromoTemp &held) {
        return held.barangModel == line.barangModel;
    });
    if (same != m_cartPromo.end())
        *same = std::move(line);
    else if (!edit)
        m_cartPromo.push_back(std::move(line));
    emit promoCartsChanged();
}

void ItemProvider::removeCartPromo(const BarangModel &item)
{
    std::erase_if(m_cartPromo,
                  [&item](const BarangModelPromoTemp &line) { return line.barangModel == item; });
    emit promoCartsChanged();
}

void ItemProvider::removeAllCartPromo()
{
    m_cartPromo.clear();
    emit promoCartsChanged();
}

void ItemProvider::addCartHadiah(BarangModel item)
{
    // Only the code is compared, so a gift whose other fields differ still replaces the held one.
    const auto same = std::ranges::find_if(
        m_cartHadiah, [&item](const BarangModel &held) { return held.kodeBarang == item.kodeBarang; });
    if (same != m_cartHadiah.end())
        *same = std::move(item);
    else
        m_cartHadiah.push_back(std::move(item));
    emit promoCartsChanged();
}

void ItemProvider::removeCartHadiah(const BarangModel &item)
{
    std::erase(m_cartHadiah, item);
    emit promoCartsChanged();
}

void ItemProvider::removeAllCartHadiah()
{
    m_cartHadiah.clear();
    emit promoCartsChanged();
}
