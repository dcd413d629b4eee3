/*
 * Performs login, logout and token refresh as POST requests, each checked against status 201.
 * Reply bodies are parsed without parse exceptions, and a token found in one must pass usableToken
 * before it is returned. Nothing here stores a token: the caller receives it in the result.
 */
#include "domain/services/auth_service.h"

#include "domain/services/service_support.h"

#include <algorithm>

namespace
{
const QString loginFailed = QStringLiteral("Login Failed, Check Email And Password");
const QString logoutFailed = QStringLiteral("Logout Failed, Check Email And Password");
const QString refreshFailed = QStringLiteral("Refresh Token Failed, Check Email And Password");

// The final false turns parse exceptions off. A malformed or empty body gives a discarded value,
// for which is_object() is false, so callers can test the shape instead.
nlohmann::json parseBody(const QByteArray &body)
{
    return nlohmann::json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
}

// A token goes into the "Authorization" header of every later request: anything but visible
// ASCII (a CR LF above all) would change the request itself.
bool usableToken(const QString &token)
{
    // The empty test is needed because all_of is true for an empty range. "ab c" fails on the
    // space, which is 0x20 and not above it.
    return !token.isEmpty() && std::all_of(token.cbegin(), token.cend(),
                                           [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; });
}
} // namespace

QCoro::Task<ApiReturnValue<AuthModelResponse>> AuthService::login(AuthModel auth)
{
    const nlohmann::ordered_json body = auth.toJson();
    const HttpResponse response = co_await m_client.post(QStringLiteral("auth/login"), body);
    service::expectStatus(response, 201, loginFailed);
    // Stays empty when fromJson throws a JSON exception, so a reply of the wrong shape and one
    // with unusable tokens end in the same ApiFailure.
    std::optional<AuthModelResponse> answer;
    try {
        answer = AuthModelResponse::fromJson(parseBody(response.body));
    } catch (const nlohmann::json::exception &) {
    }
    // An answer without the four texts, or with tokens that cannot be sent back, is no login:
    // nothing may be stored from it.
    if (!answer || !usableToken(answer->accessToken) || !usableToken(answer->refreshToken))
        throw ApiFailure(loginFailed);
    co_return ApiReturnValue<AuthModelResponse>{std::move(*answer), {}};
}

QCoro::Task<ApiReturnValue<QString>> AuthService::logout(LogoutModel logout)
{
    const nlohmann::ordered_json body = logout.toJson();
    const HttpResponse response = co_await m_client.post(QStringLiteral("auth/logout"), body);
    service::expectStatus(response, 201, logoutFailed);
    // The reply's body is not read; the status alone decides.
    co_return ApiReturnValue<QString>{QStringLiteral("Logout Success"), {}};
}

QCoro::Task<ApiReturnValue<QString>> AuthService::refreshToken(QString userId, QString refreshToken)
{
    // Each inner pair starts with a string, so the JSON library builds an object from this list
    // and not an array of arrays.
    const nlohmann::ordered_json body = {{"user_id", userId.toStdString()},
                                         {"refresh_token", refreshToken.toStdString()}};
    const HttpResponse response = co_await m_client.post(QStringLiteral("auth/token"), body);
    service::expectStatus(response, 201, refreshFailed);
    const nlohmann::json answer = parseBody(response.body);
    // A reply without a text "access_token" does not throw: control falls through to the empty
    // result at the end. A token that is present but unusable throws, so a caller has to expect
    // both outcomes.
    if (answer.is_object()) {
        const auto token = answer.find("access_token");
        if (token != answer.end() && token->is_string()) {
            QString accessToken = QString::fromStdString(token->get<std::string>());
            if (!usableToken(accessToken)) throw ApiFailure(refreshFailed);
            co_return ApiReturnValue<QString>{std::move(accessToken), {}};
        }
    }
    co_return ApiReturnValue<QString>{};
}
