/*
 * Picks the server base URL from the first source that supplies one, then validates that single
 * choice. A bad value in a stronger source therefore ends in an error text and never falls through
 * to a weaker one. The held base URL is separate state: resolve does not write it, so it keeps its
 * default until setBaseUrl is called.
 */
#include "platform/server_settings.h"

#include "platform/app_paths.h"

#include <QSettings>
#include <QUrl>

namespace
{
QString g_baseUrl = QStringLiteral("http://127.0.0.1:8080/");

std::optional<QString> argumentValue(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // As the last argument, --server has no value and is passed over, so the environment or
        // the settings file decides.
        if (argument == QStringLiteral("--server") && i + 1 < arguments.size()) return arguments.at(i + 1);
        // The prefix is 9 characters long. An empty rest still counts as given, so resolve reports
        // an error for it.
        if (argument.startsWith(QStringLiteral("--server="))) return argument.mid(9);
    }
    return std::nullopt;
}
} // namespace

std::optional<QString> ServerSettings::normalise(const QString &value)
{
    const QUrl url(value.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QStringLiteral("http") && url.scheme() != QStringLiteral("https")))
        return std::nullopt;
    QString text = url.toString();
    if (!text.endsWith(QLatin1Char('/'))) text += QLatin1Char('/');
    return text;
}

ServerSettings::Resolution ServerSettings::resolve(const QStringList &arguments)
{
    QString chosen;
    QString source;
    if (const auto fromArguments = argumentValue(arguments)) {
        chosen = *fromArguments;
        source = QStringLiteral("--server");
    } else if (const QString fromEnvironment = qEnvironmentVariable("BACKOFFICE_SERVER_URL");
               !fromEnvironment.isEmpty()) {
        chosen = fromEnvironment;
        source = QStringLiteral("BACKOFFICE_SERVER_URL");
    } else {
        const QSettings settings(AppPaths::settingsFile(), QSettings::IniFormat);
        chosen = settings.value(QStringLiteral("server/base_url"), QStringLiteral("http://127.0.0.1:8080/"))
                     .toString();
        source = AppPaths::settingsFile();
    }
    if (const auto normalised = normalise(chosen)) return {*normalised, {}};
    return {
        {},
        QStringLiteral("The server URL \"%1\" (from %2) is not an http or https URL.").arg(chosen, source)};
}

QString ServerSettings::baseUrl()
{
    return g_baseUrl;
}
void ServerSettings::setBaseUrl(const QString &baseUrl)
{
    // Stored unchecked: pass a value from resolve or normalise to keep the trailing slash.
    g_baseUrl = baseUrl;
}
