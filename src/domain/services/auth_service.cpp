#include "domain/services/auth_service.h"

#include "domain/services/service_support.h"

namespace
{
const QString loginFailed = QStringLiteral("Login Failed, Check Email And Password");
const QString logoutFailed = QStringLiteral("Logout Failed, Check Email And Password");
const QString refreshFailed = QStringLiteral("Refresh Token Failed, Check Email And Password");

nlohmann::json parseBody(const QByteArray &body)
{
    return nlohmann::json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
}
} // namespace

QCoro::Task<ApiReturnValue<AuthModelResponse>> AuthService::login(AuthModel auth)
{
    const nlohmann::ordered_json body = auth.toJson();
    const HttpResponse response = co_await m_client.post(QStringLiteral("auth/login"), body);
    service::expectStatus(response, 201, loginFailed);
    try {
        co_return ApiReturnValue<AuthModelResponse>{AuthModelResponse::fromJson(parseBody(response.body)),
                                                    {}};
    } catch (const nlohmann::json::exception &) {
        // An answer without the four texts is no login: nothing may be stored from it.
        throw ApiFailure(loginFailed);
    }
}

QCoro::Task<ApiReturnValue<QString>> AuthService::logout(LogoutModel logout)
{
    const nlohmann::ordered_json body = logout.toJson();
    const HttpResponse response = co_await m_client.post(QStringLiteral("auth/logout"), body);
    service::expectStatus(response, 201, logoutFailed);
    co_return ApiReturnValue<QString>{QStringLiteral("Logout Success"), {}};
}

QCoro::Task<ApiReturnValue<QString>> AuthService::refreshToken(QString userId, QString refreshToken)
{
    const nlohmann::ordered_json body = {{"user_id", userId.toStdString()},
                                         {"refresh_token", refreshToken.toStdString()}};
    const HttpResponse response = co_await m_client.post(QStringLiteral("auth/token"), body);
    service::expectStatus(response, 201, refreshFailed);
    const nlohmann::json answer = parseBody(response.body);
    if (answer.is_object()) {
        const auto token = answer.find("access_token");
        if (token != answer.end() && token->is_string() && !token->get<std::string>().empty())
            co_return ApiReturnValue<QString>{QString::fromStdString(token->get<std::string>()), {}};
    }
    co_return ApiReturnValue<QString>{};
}
