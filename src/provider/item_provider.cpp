#include "provider/item_provider.h"

#include "domain/client/api_failure.h"
#include "domain/client/client.h"
#include "domain/client/dio_error_exception.h"
#include "domain/services/master/item_service.h"
#include "domain/services/shared_preferences_service.h"
#include "domain/services/toast.h"
#include "provider/utility_provider.h"

template <class R, class... Args>
QCoro::Task<std::optional<R>>
ItemProvider::call(QCoro::Task<ApiReturnValue<R>> (ItemService::*operation)(Args...), Args... args)
{
    try {
        ItemService service(Client(SharedPreferencesService().getToken()).init());
        ApiReturnValue<R> result = co_await (service.*operation)(std::move(args)...);
        co_return std::move(result.data);
    } catch (const DioErrorException &failure) {
        m_utility->stopLoading();
        failure.showError();
    } catch (const ApiFailure &failure) {
        // A reply in the 200 range that is not the expected one: never leave the overlay up.
        m_utility->stopLoading();
        Toast::error(failure.message());
    }
    co_return std::nullopt;
}

QCoro::Task<void> ItemProvider::getAllData()
{
    m_utility->startLoading();
    std::optional<std::vector<BarangModel>> items = co_await call(&ItemService::getAllItem);
    if (items) {
        m_listBarang = std::move(*items);
        m_utility->stopLoading();
        emit changed();
        co_return;
    }
    m_utility->stopLoading();
}

QCoro::Task<std::vector<BarangModel>>
ItemProvider::dropdown(QCoro::Task<ApiReturnValue<std::vector<BarangModel>>> (ItemService::*operation)())
{
    std::optional<std::vector<BarangModel>> items = co_await call(operation);
    co_return items ? std::move(*items) : std::vector<BarangModel>{};
}

QCoro::Task<std::vector<BarangModel>> ItemProvider::getDropdown()
{
    return dropdown(&ItemService::getAllItem);
}

QCoro::Task<std::vector<BarangModel>> ItemProvider::getDropdownHancur()
{
    return dropdown(&ItemService::getBarangHancur);
}

QCoro::Task<QString> ItemProvider::generateCode()
{
    m_utility->startLoading();
    const std::optional<QString> code = co_await call(&ItemService::generateCode);
    m_utility->stopLoading();
    co_return code.value_or(QStringLiteral("-"));
}

QCoro::Task<bool> ItemProvider::addItem(BarangModel item)
{
    m_utility->startLoading();
    const std::optional<QString> done = co_await call(&ItemService::addItem, std::move(item));
    if (!done) {
        m_utility->stopLoading();
        co_return false;
    }
    // The overlay goes first, so the reload shows its own until the new list is in.
    m_utility->stopLoading();
    getAllData();
    emit changed();
    co_return true;
}

QCoro::Task<bool> ItemProvider::editItem(BarangModel item)
{
    m_utility->startLoading();
    const std::optional<QString> done = co_await call(&ItemService::editItem, std::move(item));
    if (!done) {
        m_utility->stopLoading();
        co_return false;
    }
    m_utility->stopLoading();
    emit changed();
    getAllData();
    co_return true;
}

QCoro::Task<bool> ItemProvider::deleteItem(QString id)
{
    m_utility->startLoading();
    const std::optional<QString> done = co_await call(&ItemService::deleteItem, std::move(id));
    if (!done) {
        m_utility->stopLoading();
        co_return false;
    }
    m_utility->stopLoading();
    emit changed();
    getAllData();
    co_return true;
}
