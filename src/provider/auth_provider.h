#pragma once

#include "domain/models/auth_model.h"
#include "domain/models/auth_model_response.h"
#include "domain/models/users_model.h"

#include <QCoroTask>
#include <QObject>
#include <optional>
#include <vector>

class UtilityProvider;

// The login record and the session operations: login, logout, token refresh after a lock, the
// start-up check and the user list. Session writes happen here, on the UI thread, in a fixed order.
class AuthProvider : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void initUtility(UtilityProvider *utility) { m_utility = utility; }

    // Absent before login, after logout and after a start on a stored session.
    const std::optional<AuthModelResponse> &loginRecord() const { return m_loginRecord; }

    QCoro::Task<bool> login(AuthModel auth);
    // True only when the server confirmed; a failure shows nothing.
    QCoro::Task<bool> logout();
    QCoro::Task<bool> refreshToken(QString password);
    // True when a session (user id and password verifier) is stored; the server is not asked.
    bool checkLastUser();
    QCoro::Task<std::vector<UsersModel>> getDropdown();

signals:
    void changed();

private:
    UtilityProvider *m_utility = nullptr;
    std::optional<AuthModelResponse> m_loginRecord;
};
