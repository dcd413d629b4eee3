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
// bodies. A status outside 200..299 (a redirect included: none is followed), a refused connection,
// a connect time-out, an answer cut short or a server silent for the transfer time-out throws
// DioErrorException. No request is ever sent twice.
class HttpClient
{
public:
    static constexpr int defaultConnectTimeoutMs = 15000;
    static int connectTimeoutMs();
    static void setConnectTimeoutMs(int milliseconds); // tests shorten it
    // How long the exchange may go without a byte sent or received, once connected.
    static constexpr int defaultTransferTimeoutMs = 120000;
    static int transferTimeoutMs();
    static void setTransferTimeoutMs(int milliseconds); // tests shorten it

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
