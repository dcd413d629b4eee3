#pragma once

#include "domain/client/api_failure.h"
#include "domain/client/api_return_value.h"
#include "domain/client/client.h"
#include "domain/client/dio_error_exception.h"
#include "domain/services/shared_preferences_service.h"
#include "domain/services/toast.h"
#include "provider/utility_provider.h"

#include <QCoroTask>
#include <QPointer>
#include <optional>
#include <type_traits>

// The common start and failure handling of every state-holder operation:
//   1. raise the loading overlay;
//   2. build a Client with the token read now from the session store;
//   3. create the service on it and run the one operation with its argument;
//   4. give the operation's `data` (which may be absent) with the overlay still up: the caller
//      finishes (store, reload, notify) and clears the overlay itself.
// On a failure the overlay is cleared, the failure shown and nothing is given:
//   DioErrorException -> showError() (error toast; lock screen on 401),
//   ApiFailure (2xx with another status, unreadable body) -> its message as an error toast.
// When the UtilityProvider is gone by the time the answer arrives (the program is ending),
// nothing is shown and nothing is given.
//
//   std::optional<QString> done = co_await callService(m_utility, &UnitService::addUnit, unit);
//
// A call that must not raise the overlay (a drop-down source filled while the page is in use)
// starts with Overlay::keep; its failures still clear the overlay and are shown.
enum class Overlay { raise, keep };

template <class Service, class Data, class... Params>
QCoro::Task<std::optional<Data>> callService(Overlay overlay, QPointer<UtilityProvider> utility,
                                             QCoro::Task<ApiReturnValue<Data>> (Service::*operation)(Params...),
                                             std::type_identity_t<Params>... args)
{
    if (overlay == Overlay::raise)
        utility->startLoading();
    try {
        Service service(Client(SharedPreferencesService().getToken()).init());
        ApiReturnValue<Data> result = co_await (service.*operation)(std::move(args)...);
        co_return std::move(result.data);
    } catch (const DioErrorException &failure) {
        if (utility) {
            utility->stopLoading();
            failure.showError();
        }
    } catch (const ApiFailure &failure) {
        if (utility) {
            utility->stopLoading();
            Toast::error(failure.message());
        }
    }
    co_return std::nullopt;
}

template <class Service, class Data, class... Params>
QCoro::Task<std::optional<Data>> callService(QPointer<UtilityProvider> utility,
                                             QCoro::Task<ApiReturnValue<Data>> (Service::*operation)(Params...),
                                             std::type_identity_t<Params>... args)
{
    return callService(Overlay::raise, std::move(utility), operation, std::move(args)...);
}
