#pragma once

#include <QCoroTask>
#include <QString>

// The session store: five keys, every value a text; "-" stands for a key that holds nothing.
class SharedPreferencesRepository
{
public:
    virtual ~SharedPreferencesRepository() = default;

    static inline const QString token = QStringLiteral("TOKEN");
    static inline const QString refreshToken = QStringLiteral("REFRESH_TOKEN");
    static inline const QString userId = QStringLiteral("USER_ID");
    static inline const QString level = QStringLiteral("LEVEL");
    static inline const QString password = QStringLiteral("PASSWORD");

    virtual void setToken(const QString &value) = 0;
    virtual QString getToken() const = 0;
    virtual void setRefreshToken(const QString &value) = 0;
    virtual QString getRefreshToken() const = 0;
    virtual void setUserID(const QString &value) = 0;
    virtual QString getUserID() const = 0;
    virtual void setLevel(const QString &value) = 0;
    virtual QString getLevel() const = 0;
    // The slow hash of these two runs on a worker; the store itself is touched on the caller's thread.
    virtual QCoro::Task<void> setPassword(QString typedPassword) = 0;
    virtual QString getPassword() const = 0;
    virtual QCoro::Task<bool> verifyPassword(QString typedPassword) const = 0;
    virtual void clearAll() = 0;
};
