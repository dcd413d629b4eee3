/*
 * Implements AuthRepository over an HttpClient held by value; the three calls share that client
 * and take their arguments by value, so a suspended call still owns what it was given.
 */
#pragma once

#include "domain/client/http_client.h"
#include "domain/repository/auth_repository.h"

class AuthService final : public AuthRepository
{
public:
    // `client` is made with Client::init(true): these calls live under "api/".
    explicit AuthService(HttpClient client) : m_client(std::move(client)) {}

    QCoro::Task<ApiReturnValue<AuthModelResponse>> login(AuthModel auth) override;
    QCoro::Task<ApiReturnValue<QString>> logout(LogoutModel logout) override;
    QCoro::Task<ApiReturnValue<QString>> refreshToken(QString userId, QString refreshToken) override;

private:
    HttpClient m_client;
};
