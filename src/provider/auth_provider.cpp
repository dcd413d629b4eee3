#include "provider/auth_provider.h"

#include "domain/client/client.h"
#include "domain/services/auth_service.h"
#include "domain/services/shared_preferences_service.h"
#include "domain/services/toast.h"
#include "domain/services/user_service.h"
#include "provider/service_call.h"
#include "provider/utility_provider.h"

#include <QTextStream>

namespace
{
const QString absent = QStringLiteral("-");

// A refresh that fails for a reason other than the server's refusal is written out and shown
// with one text that tells the user what to do.
void showRefreshFailure(const QString &message)
{
    QTextStream(stdout) << message << Qt::endl;
    Toast::error(QStringLiteral("Gagal Mengambil Data, Silahkan Logout Dan Login Kembali"));
}

AuthService authService()
{
    return AuthService(Client(SharedPreferencesService().getToken()).init(true));
}
} // namespace

QCoro::Task<bool> AuthProvider::login(AuthModel auth)
{
    QPointer<AuthProvider> self(this);
    // The verifier is computed on a worker while the server checks the password: a login waits
    // for one slow hash, not two in a row. After a refusal it is dropped.
    QFuture<QString> verifier = SharedPreferencesService::passwordVerifier(auth.password);
    ServiceAnswer<AuthModelResponse> answer =
        co_await callService(CallOptions{.authEndpoint = true}, m_utility, &AuthService::login, auth);
    if (!self || !answer) co_return false;
    SharedPreferencesService session;
    session.setUserID(auth.userId);
    session.setLevel(answer->level);
    // The answer holds the overlay until the verifier is ready.
    co_await session.setPassword(std::move(verifier));
    if (!self) co_return false;
    session.setToken(answer->accessToken);
    session.setRefreshToken(answer->refreshToken);
    m_loginRecord = *answer;
    emit changed();
    co_return true;
}

QCoro::Task<bool> AuthProvider::logout()
{
    try {
        const SharedPreferencesService session;
        LogoutModel body{session.getUserID(), session.getRefreshToken()};
        AuthService service = authService();
        co_await service.logout(std::move(body));
        SharedPreferencesService().clearAll();
        m_loginRecord.reset();
        emit changed();
        co_return true;
    } catch (const std::exception &) {
        co_return false;
    }
}

QCoro::Task<bool> AuthProvider::refreshToken(QString password)
{
    QPointer<AuthProvider> self(this);
    const SharedPreferencesService stored;
    {
        // The verifier is computed on a worker, under the overlay.
        m_utility->startLoading();
        LoadingGuard verifying(m_utility);
        const bool matches = co_await stored.verifyPassword(std::move(password));
        if (!self || !matches) co_return false;
    }
    CallOptions options{.authEndpoint = true, .showFailure = &showRefreshFailure};
    ServiceAnswer<QString> answer =
        co_await callService(std::move(options), m_utility, &AuthService::refreshToken, stored.getUserID(),
                             stored.getRefreshToken());
    if (!self) co_return false;
    if (!answer) {
        if (answer.answered())
            showRefreshFailure(QStringLiteral("Refresh Token Failed: the answer holds no access token"));
        co_return false;
    }
    SharedPreferencesService session;
    session.setToken(*answer);
    if (m_loginRecord)
        m_loginRecord = m_loginRecord->copyWith(*answer);
    else
        m_loginRecord =
            AuthModelResponse{*answer, session.getRefreshToken(), session.getUserID(), session.getLevel()};
    answer.endLoading();
    emit changed();
    co_return true;
}

bool AuthProvider::checkLastUser()
{
    const SharedPreferencesService session;
    const QString userId = session.getUserID();
    const QString password = session.getPassword();
    m_utility->startLoading();
    if (userId != absent && password != absent) {
        emit changed();
        m_utility->stopLoading();
        return true;
    }
    m_utility->stopLoading();
    return false;
}

QCoro::Task<std::vector<UsersModel>> AuthProvider::getDropdown()
{
    ServiceAnswer<std::vector<UsersModel>> answer = co_await callService(m_utility, &UserService::getAllUser);
    co_return answer.take().value_or(std::vector<UsersModel>{});
}
