#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The back-office server's base URL: `--server URL`, else BACKOFFICE_SERVER_URL, else the
// settings file (key server/base_url), else http://127.0.0.1:8080/. It always ends with "/".
class ServerSettings
{
public:
    struct Resolution {
        QString baseUrl;
        QString error; // set when the chosen value is not an http or https URL
    };

    static Resolution resolve(const QStringList &arguments);
    static std::optional<QString> normalise(const QString &value);

    static QString baseUrl();
    static void setBaseUrl(const QString &baseUrl);
};
