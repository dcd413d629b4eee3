/*
 * Stores each session value under its key in one INI file, opening it anew for every call, so
 * nothing is cached in memory. Setters go through write() and getters through read(), and both get
 * the path from sessionFile(), which creates the file if needed and resets its rights. Passwords
 * take a longer way: they are upper-cased, turned into a verifier on a worker thread, and only
 * that result is written.
 */
#include "domain/services/shared_preferences_service.h"

#include "domain/services/password_verifier.h"
#include "platform/app_paths.h"
#include "utility/owner_only.h"

#include <QCoroFuture>
#include <QFile>
#include <QSettings>
#include <QtConcurrentRun>

namespace
{
// Stands for a missing value in what the getters return; callers compare with it instead of
// testing for an empty text.
const QString absent = QStringLiteral("-");

// The file exists with owner-only rights before QSettings first writes it, so the save (which
// keeps the rights of the file it replaces) never leaves the tokens readable by others.
QString sessionFile()
{
    const QString path = AppPaths::sessionFile();
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.close();
    }
    QFile::setPermissions(path, ownerOnly);
    return path;
}
} // namespace

void SharedPreferencesService::write(const QString &key, const QString &value)
{
    const QString path = sessionFile();
    {
        // The inner scope ends the QSettings object before the rights are set again, so no later
        // save of its own can replace the file after that.
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(key, value);
        settings.sync();
    }
    QFile::setPermissions(path, ownerOnly);
}

QString SharedPreferencesService::read(const QString &key)
{
    const QSettings settings(sessionFile(), QSettings::IniFormat);
    const QString value = settings.value(key).toString();
    // An empty stored value reads the same as a missing key.
    return value.isEmpty() ? absent : value;
}

void SharedPreferencesService::setToken(const QString &value)
{
    write(token, value);
}
QString SharedPreferencesService::getToken() const
{
    return read(token);
}
void SharedPreferencesService::setRefreshToken(const QString &value)
{
    write(refreshToken, value);
}
QString SharedPreferencesService::getRefreshToken() const
{
    return read(refreshToken);
}
void SharedPreferencesService::setUserID(const QString &value)
{
    write(userId, value);
}
QString SharedPreferencesService::getUserID() const
{
    return read(userId);
}
void SharedPreferencesService::setLevel(const QString &value)
{
    write(level, value);
}
QString SharedPreferencesService::getLevel() const
{
    return read(level);
}

QCoro::Task<void> SharedPreferencesService::setPassword(QString typedPassword)
{
    co_await setPassword(passwordVerifier(std::move(typedPassword)));
}

QFuture<QString> SharedPreferencesService::passwordVerifier(QString typedPassword)
{
    // The upper-casing must stay the same as in verifyPassword(), or stored verifiers would stop
    // matching.
    return QtConcurrent::run(&PasswordVerifier::create, typedPassword.toUpper());
}

QCoro::Task<void> SharedPreferencesService::setPassword(QFuture<QString> verifier)
{
    // The store is touched only once the verifier is computed; until then the previous one stays
    // in place.
    write(password, co_await verifier);
}

QString SharedPreferencesService::getPassword() const
{
    return read(password);
}

QCoro::Task<bool> SharedPreferencesService::verifyPassword(QString typedPassword) const
{
    const QString verifier = read(password);
    // Without a stored verifier no password matches, and no worker is started.
    if (verifier == absent) co_return false;
    co_return co_await QtConcurrent::run(&PasswordVerifier::matches, typedPassword.toUpper(), verifier);
}

// Removes every key, so the getters then answer "-" and verifyPassword() answers false.
void SharedPreferencesService::clearAll()
{
    const QString path = sessionFile();
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.clear();
        settings.sync();
    }
    QFile::setPermissions(path, ownerOnly);
}
