#pragma once

#include "domain/client/query_params.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class QNetworkAccessManager;

struct HttpResponse {
    int statusCode = 0;
    QByteArray body;
};

// The HTTP client of one operation, made by Client::init. Requests carry the bearer token and JSON
// bodies; a status outside 200..299, a refused connection or a connect time-out throws
// DioErrorException. Waiting for the answer itself has no time limit.
class HttpClient
{
public:
    static constexpr int defaultConnectTimeoutMs = 15000;
    static int connectTimeoutMs();
    static void setConnectTimeoutMs(int milliseconds); // tests shorten it

    HttpClient(QString baseUrl, QString token);

    const QString &baseUrl() const { return m_baseUrl; }
    QByteArray authorizationHeader() const;

    QCoro::Task<HttpResponse> get(QString path, QueryParams query = {}) const;
    QCoro::Task<HttpResponse> post(QString path, std::optional<nlohmann::ordered_json> body,
                                   QueryParams query = {}) const;
    QCoro::Task<HttpResponse> put(QString path, nlohmann::ordered_json body) const;
    QCoro::Task<HttpResponse> deleteResource(QString path, std::optional<nlohmann::ordered_json> body = {},
                                             QueryParams query = {}) const;

private:
    QCoro::Task<HttpResponse> send(QByteArray method, QString path, QueryParams query,
                                   std::optional<nlohmann::ordered_json> body) const;

    QString m_baseUrl;
    QString m_token;
    std::shared_ptr<QNetworkAccessManager> m_manager;
};
