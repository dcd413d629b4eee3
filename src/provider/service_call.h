#pragma once

#include "domain/client/api_failure.h"
#include "domain/client/api_interceptors.h"
#include "domain/client/api_return_value.h"
#include "domain/client/client.h"
#include "domain/client/dio_error_exception.h"
#include "domain/services/shared_preferences_service.h"
#include "domain/services/toast.h"
#include "provider/utility_provider.h"

#include <QCoroTask>
#include <QPointer>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

// How one state-holder operation uses the loading overlay, the server and the screen.
enum class Overlay {
    raise, // raised for the call; ended when the answer is dropped, or at once on a failure
    none,  // never raised and never ended: a drop-down source or a scan lookup while the page is in use
};

struct CallOptions {
    Overlay overlay = Overlay::raise;
    // Login, logout and token refresh live under "api/", every other call under "api/v1/".
    bool authEndpoint = false;
    // How a plain failure (a 2xx with another status, a body that cannot be read) is shown;
    // empty shows its message as an error toast.
    std::function<void(const QString &message)> showFailure;
    // How a failed HTTP exchange is shown once the lock screen (401) or the login page has been
    // handled; empty shows its toast text as an error toast.
    std::function<void(const QString &message)> showHttpFailure;
    // The user action a change belongs to (see HttpClient::actFor); none for reads and sign-in.
    std::optional<UserAction> action;
};

// Raises the overlay for one wait and ends it when it goes out of scope, however the scope is left;
// an overlay raised since by another wait stays up (an older answer must not uncover a newer wait).
class LoadingGuard
{
public:
    LoadingGuard() = default;
    explicit LoadingGuard(QPointer<UtilityProvider> utility)
        : m_utility(std::move(utility)), m_wait(m_utility ? m_utility->startLoading() : 0)
    {
    }
    LoadingGuard(LoadingGuard &&other) noexcept
        : m_utility(std::exchange(other.m_utility, nullptr)), m_wait(other.m_wait)
    {
    }
    LoadingGuard &operator=(LoadingGuard &&other) noexcept
    {
        end();
        m_utility = std::exchange(other.m_utility, nullptr);
        m_wait = other.m_wait;
        return *this;
    }
    ~LoadingGuard() { end(); }

    void end()
    {
        if (m_utility) m_utility->stopLoading(m_wait);
        m_utility = nullptr;
    }

private:
    QPointer<UtilityProvider> m_utility;
    quint64 m_wait = 0;
};

// The answer of one call: its `data` (absent after a failure, which has been shown already) and,
// for a call that raised the overlay, the guard that ends it. The caller stores, reloads and
// notifies while it holds the answer; the overlay ends when the answer is dropped or on end().
template <class Data> class ServiceAnswer
{
public:
    ServiceAnswer() = default;
    ServiceAnswer(std::optional<Data> data, LoadingGuard guard)
        : m_answered(true), m_data(std::move(data)), m_guard(std::move(guard))
    {
    }

    explicit operator bool() const { return m_data.has_value(); }
    // The server answered as expected (the data may still be absent); false after a failure.
    bool answered() const { return m_answered; }
    Data &operator*() { return *m_data; }
    Data *operator->() { return &*m_data; }
    std::optional<Data> take() { return std::move(m_data); }
    void endLoading() { m_guard.end(); }

private:
    bool m_answered = false;
    std::optional<Data> m_data;
    LoadingGuard m_guard;
};

namespace servicecall
{
// Logged to the HTTP category and shown as a plain error toast: nothing may escape a state-holder
// call, and the window must never stay blocked.
void reportUnexpected(const char *what);
} // namespace servicecall

// The common start and failure handling of every state-holder operation:
//   1. raise the loading overlay (unless Overlay::none);
//   2. build a Client with the token read now from the session store (acting for options.action);
//   3. create the service on it and run the one operation with its argument;
//   4. give the answer; the overlay ends when the caller drops it.
// On a failure the overlay is ended, the failure shown and the answer holds no data:
//   DioErrorException -> showError() (lock screen on 401; options.showHttpFailure, or an error toast),
//   ApiFailure -> options.showFailure, or its message as an error toast,
//   anything else -> logged, and a plain error toast.
// When the UtilityProvider is gone by the time the answer arrives (the program is ending),
// nothing is shown.
//
//   ServiceAnswer<QString> done = co_await callService(m_utility, &UnitService::addUnit, unit);
template <class Service, class Data, class... Params>
QCoro::Task<ServiceAnswer<Data>>
callService(CallOptions options, QPointer<UtilityProvider> utility,
            QCoro::Task<ApiReturnValue<Data>> (Service::*operation)(Params...),
            std::type_identity_t<Params>... args)
{
    LoadingGuard guard;
    if (options.overlay == Overlay::raise && utility) guard = LoadingGuard(utility);
    try {
        HttpClient client = Client(SharedPreferencesService().getToken()).init(options.authEndpoint);
        if (options.action) client.actFor(*options.action);
        Service service(std::move(client));
        ApiReturnValue<Data> result = co_await (service.*operation)(std::move(args)...);
        co_return ServiceAnswer<Data>(std::move(result.data), std::move(guard));
    } catch (const DioErrorException &failure) {
        guard.end();
        if (utility) failure.showError(options.showHttpFailure);
    } catch (const ApiFailure &failure) {
        guard.end();
        if (utility)
            options.showFailure ? options.showFailure(failure.message()) : Toast::error(failure.message());
    } catch (const std::exception &failure) {
        guard.end();
        servicecall::reportUnexpected(failure.what());
    } catch (...) {
        guard.end();
        servicecall::reportUnexpected("unknown exception");
    }
    co_return ServiceAnswer<Data>();
}

template <class Service, class Data, class... Params>
QCoro::Task<ServiceAnswer<Data>>
callService(QPointer<UtilityProvider> utility,
            QCoro::Task<ApiReturnValue<Data>> (Service::*operation)(Params...),
            std::type_identity_t<Params>... args)
{
    return callService(CallOptions{}, std::move(utility), operation, std::move(args)...);
}

// Starts `task` without waiting for it (a reload after a change). Whatever it throws is reported
// as callService reports the unexpected, never dropped in silence.
QCoro::Task<void> startDetached(QCoro::Task<void> task);
