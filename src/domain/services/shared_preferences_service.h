#pragma once

#include "domain/repository/shared_preferences_repository.h"

#include <QFuture>

// The session store on disk: an INI file readable and writable by its owner only.
class SharedPreferencesService final : public SharedPreferencesRepository
{
public:
    void setToken(const QString &value) override;
    QString getToken() const override;
    void setRefreshToken(const QString &value) override;
    QString getRefreshToken() const override;
    void setUserID(const QString &value) override;
    QString getUserID() const override;
    void setLevel(const QString &value) override;
    QString getLevel() const override;
    // Stores only the verifier of the upper-case password, never the password.
    QCoro::Task<void> setPassword(QString typedPassword) override;
    // The verifier of a typed password, computed on a worker from now on (a fraction of a second),
    // so that it can overlap with another wait; the overload below stores it once computed.
    static QFuture<QString> passwordVerifier(QString typedPassword);
    QCoro::Task<void> setPassword(QFuture<QString> verifier);
    QString getPassword() const override;
    QCoro::Task<bool> verifyPassword(QString typedPassword) const override;
    void clearAll() override;

private:
    static void write(const QString &key, const QString &value);
    static QString read(const QString &key);
};
