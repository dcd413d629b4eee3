#include "domain/client/http_client.h"

#include "domain/client/api_interceptors.h"
#include "domain/client/dio_error_exception.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace
{
int g_connectTimeoutMs = HttpClient::defaultConnectTimeoutMs;

struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};
} // namespace

HttpClient::HttpClient(QString baseUrl, QString token)
    : m_baseUrl(std::move(baseUrl)), m_token(std::move(token)),
      m_manager(std::make_shared<QNetworkAccessManager>())
{
    m_manager->setTransferTimeout(0);
}

int HttpClient::connectTimeoutMs()
{
    return g_connectTimeoutMs;
}
void HttpClient::setConnectTimeoutMs(int milliseconds)
{
    g_connectTimeoutMs = milliseconds;
}

QByteArray HttpClient::authorizationHeader() const
{
    return "Bearer " + m_token.toUtf8();
}

QCoro::Task<HttpResponse> HttpClient::get(QString path, QueryParams query) const
{
    std::optional<nlohmann::ordered_json> noBody;
    co_return co_await send(QByteArrayLiteral("GET"), std::move(path), std::move(query), std::move(noBody));
}

QCoro::Task<HttpResponse> HttpClient::post(QString path, std::optional<nlohmann::ordered_json> body,
                                           QueryParams query) const
{
    co_return co_await send(QByteArrayLiteral("POST"), std::move(path), std::move(query), std::move(body));
}

QCoro::Task<HttpResponse> HttpClient::put(QString path, nlohmann::ordered_json body) const
{
    QueryParams noQuery;
    std::optional<nlohmann::ordered_json> payload(std::move(body));
    co_return co_await send(QByteArrayLiteral("PUT"), std::move(path), std::move(noQuery),
                            std::move(payload));
}

QCoro::Task<HttpResponse> HttpClient::deleteResource(QString path, std::optional<nlohmann::ordered_json> body,
                                                     QueryParams query) const
{
    co_return co_await send(QByteArrayLiteral("DELETE"), std::move(path), std::move(query), std::move(body));
}

QCoro::Task<HttpResponse> HttpClient::send(QByteArray method, QString path, QueryParams query,
                                           std::optional<nlohmann::ordered_json> body) const
{
    // Copies of what the exchange needs, so it does not depend on this object after suspending.
    const std::shared_ptr<QNetworkAccessManager> manager = m_manager;

    QUrl url(m_baseUrl + path);
    if (!query.empty()) url.setQuery(encodeQuery(query), QUrl::StrictMode);
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", authorizationHeader());
    request.setRawHeader("Accept", "application/json");
    QByteArray payload;
    if (body) {
        payload = QByteArray::fromStdString(body->dump());
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/json; charset=utf-8"));
    } else if (method == "POST") {
        // A POST without a body still states its length: servers refuse one that gives none.
        request.setHeader(QNetworkRequest::ContentLengthHeader, 0);
    }

    ApiInterceptors::onRequest(method, path);
    std::unique_ptr<QNetworkReply, DeleteLater> reply(
        body ? manager->sendCustomRequest(request, method, payload)
             : manager->sendCustomRequest(request, method));

    // Only establishing the connection is limited in time; the answer may take as long as it takes.
    QTimer connectTimer;
    connectTimer.setSingleShot(true);
    QNetworkReply *rawReply = reply.get();
    QObject::connect(&connectTimer, &QTimer::timeout, rawReply, &QNetworkReply::abort);
    QObject::connect(rawReply, &QNetworkReply::requestSent, &connectTimer, &QTimer::stop);
    QObject::connect(rawReply, &QNetworkReply::metaDataChanged, &connectTimer, &QTimer::stop);
    connectTimer.start(g_connectTimeoutMs);

    if (!rawReply->isFinished()) {
        auto awaitableReply = qCoro(rawReply);
        co_await awaitableReply.waitForFinished(std::chrono::milliseconds(-1));
    }
    connectTimer.stop();

    const QVariant status = rawReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QByteArray answer = rawReply->readAll();
    if (status.isValid()) {
        const int statusCode = status.toInt();
        if (statusCode >= 200 && statusCode <= 299) {
            ApiInterceptors::onResponse(statusCode, path);
            co_return HttpResponse{statusCode, answer};
        }
        ApiInterceptors::onError(statusCode, path);
        throw DioErrorException(
            DioError{method, path, DioError::Response{statusCode, answer}, rawReply->errorString()});
    }
    ApiInterceptors::onError(std::nullopt, path);
    throw DioErrorException(DioError{method, path, std::nullopt, rawReply->errorString()});
}
