#include "provider/auth_provider.h"

#include "domain/client/api_failure.h"
#include "domain/client/client.h"
#include "domain/client/dio_error_exception.h"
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
const QString refreshFailed = QStringLiteral("Gagal Mengambil Data, Silahkan Logout Dan Login Kembali");

AuthService authService()
{
    return AuthService(Client(SharedPreferencesService().getToken()).init(true));
}
} // namespace

QCoro::Task<bool> AuthProvider::login(AuthModel auth)
{
    m_utility->startLoading();
    try {
        AuthService service = authService();
        const ApiReturnValue<AuthModelResponse> result = co_await service.login(auth);
        const AuthModelResponse &answer = *result.data;
        SharedPreferencesService session;
        session.setUserID(auth.userId);
        session.setLevel(answer.level);
        session.setPassword(auth.password);
        session.setToken(answer.accessToken);
        session.setRefreshToken(answer.refreshToken);
        m_loginRecord = answer;
        emit changed();
        m_utility->stopLoading();
        co_return true;
    } catch (const DioErrorException &e) {
        m_utility->stopLoading();
        e.showError();
    } catch (const ApiFailure &e) {
        m_utility->stopLoading();
        Toast::error(e.message());
    }
    co_return false;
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
    m_utility->startLoading();
    if (!SharedPreferencesService().verifyPassword(password)) {
        m_utility->stopLoading();
        co_return false;
    }
    try {
        const SharedPreferencesService stored;
        QString userId = stored.getUserID();
        QString refreshToken = stored.getRefreshToken();
        AuthService service = authService();
        const ApiReturnValue<QString> result =
            co_await service.refreshToken(std::move(userId), std::move(refreshToken));
        m_utility->stopLoading();
        if (!result.data)
            throw ApiFailure(QStringLiteral("Refresh Token Failed: the answer holds no access token"));
        SharedPreferencesService session;
        session.setToken(*result.data);
        if (m_loginRecord)
            m_loginRecord = m_loginRecord->copyWith(*result.data);
        else
            m_loginRecord = AuthModelResponse{*result.data, session.getRefreshToken(), session.getUserID(),
                                              session.getLevel()};
        emit changed();
        co_return true;
    } catch (const DioErrorException &e) {
        m_utility->stopLoading();
        e.showError();
    } catch (const ApiFailure &e) {
        QTextStream(stdout) << e.message() << Qt::endl;
        m_utility->stopLoading();
        Toast::error(refreshFailed);
    }
    co_return false;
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
    std::optional<std::vector<UsersModel>> users = co_await callService(m_utility, &UserService::getAllUser);
    if (users)
        m_utility->stopLoading();
    co_return users.value_or(std::vector<UsersModel>{});
}
