#pragma once

#include "domain/client/http_client.h"

#include <QString>

// Makes the HTTP client of one operation with the token read from the session store.
class Client
{
public:
    explicit Client(QString token) : m_token(std::move(token)) {}

    // Base URL setting + "api/" for the authentication calls, + "api/v1/" for all others.
    HttpClient init(bool isAuth = false) const;

private:
    QString m_token;
};
