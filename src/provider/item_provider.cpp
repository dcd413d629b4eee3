#include "provider/item_provider.h"

#include "domain/services/master/item_service.h"

QCoro::Task<void> ItemProvider::getAllData()
{
    return loadList(&ItemService::getAllItem);
}

QCoro::Task<std::vector<BarangModel>>
ItemProvider::quietList(QCoro::Task<ApiReturnValue<std::vector<BarangModel>>> (ItemService::*operation)())
{
    std::optional<std::vector<BarangModel>> items = co_await callService(Overlay::keep, m_utility, operation);
    co_return items ? std::move(*items) : std::vector<BarangModel>{};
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
    QPointer<ItemProvider> self(this);
    const std::optional<QString> code = co_await callService(m_utility, &ItemService::generateCode);
    if (self && m_utility) m_utility->stopLoading();
    co_return code.value_or(QStringLiteral("-"));
}

template <class Arg>
QCoro::Task<bool>
ItemProvider::changeItem(QCoro::Task<ApiReturnValue<QString>> (ItemService::*operation)(Arg), Arg argument,
                         After after)
{
    QPointer<ItemProvider> self(this);
    const std::optional<QString> done = co_await callService(m_utility, operation, std::move(argument));
    if (!self) co_return false;
    if (m_utility) m_utility->stopLoading();
    if (!done) co_return false;
    if (after == After::reloadThenNotify) {
        getAllData();
        emit changed();
    } else {
        emit changed();
        getAllData();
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
