/*
 * Builds a line of text for each HTTP event, writes it to the debug category and returns the same
 * text to the caller.
 */
#include "domain/client/api_interceptors.h"

Q_LOGGING_CATEGORY(lcHttp, "backoffice.http")

QString ApiInterceptors::onRequest(const QByteArray &method, const QString &path)
{
    const QString line = QStringLiteral("REQUEST[%1] => PATH: %2").arg(QString::fromLatin1(method), path);
    qCDebug(lcHttp).noquote() << line;
    return line;
}

QString ApiInterceptors::onResponse(int statusCode, const QString &path)
{
    // The path is filled in last, so a percent sequence inside it, such as %20, is not taken for a
    // place marker.
    const QString line = QStringLiteral("RESPONSE[%1] => PATH: %2").arg(statusCode).arg(path);
    qCDebug(lcHttp).noquote() << line;
    return line;
}

QString ApiInterceptors::onError(std::optional<int> statusCode, const QString &path)
{
    const QString status = statusCode ? QString::number(*statusCode) : QStringLiteral("null");
    const QString line = QStringLiteral("ERROR[%1] => PATH: %2").arg(status, path);
    qCDebug(lcHttp).noquote() << line;
    return line;
}
