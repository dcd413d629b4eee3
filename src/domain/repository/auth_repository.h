#pragma once

#include "domain/client/api_return_value.h"
#include "domain/models/auth_model.h"
#include "domain/models/auth_model_response.h"
#include "domain/models/logout_model.h"

#include <QCoroTask>
#include <QString>

// Login, logout and token refresh on the authentication base path.
class AuthRepository
{
public:
    virtual ~AuthRepository() = default;

    virtual QCoro::Task<ApiReturnValue<AuthModelResponse>> login(AuthModel auth) = 0;
    // Gives the confirmation "Logout Success".
    virtual QCoro::Task<ApiReturnValue<QString>> logout(LogoutModel logout) = 0;
    // Gives the new access token; no data when the answer holds none.
    virtual QCoro::Task<ApiReturnValue<QString>> refreshToken(QString userId, QString refreshToken) = 0;
};
