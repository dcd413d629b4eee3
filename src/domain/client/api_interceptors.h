#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcHttp)

// Composes one diagnostic line per request, response and failure. The lines go to the debug log
// only (compiled out of release builds); they never carry headers, tokens or bodies.
class ApiInterceptors
{
public:
    static QString onRequest(const QByteArray &method, const QString &path);
    static QString onResponse(int statusCode, const QString &path);
    static QString onError(std::optional<int> statusCode, const QString &path);
};
