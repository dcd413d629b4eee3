/*
 * Answers the user list request over HTTP through a client it takes by value and keeps as its own
 * member.
 */
#pragma once

#include "domain/client/http_client.h"
#include "domain/repository/user_repository.h"

class UserService final : public UserRepository
{
public:
    explicit UserService(HttpClient client) : m_client(std::move(client)) {}

    QCoro::Task<ApiReturnValue<std::vector<UsersModel>>> getAllUser() override;

private:
    HttpClient m_client;
};
