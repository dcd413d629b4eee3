#include "domain/client/http_client.h"

#include "domain/client/api_interceptors.h"
#include "domain/client/dio_error_exception.h"

#include <QCoroNetworkReply>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace
{
int g_connectTimeoutMs = HttpClient::defaultConnectTimeoutMs;
int g_transferTimeoutMs = HttpClient::defaultTransferTimeoutMs;

struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};

// A request body that can be read only once. When a connection drops after the request went out,
// Qt's HTTP channel sends the request again on a new connection, which it can only do after
// rewinding the body; this body cannot be rewound, so the channel gives up with an error instead
// and a change never reaches the server twice.
class OneShotBody : public QIODevice
{
public:
    OneShotBody(QByteArray data, QObject *parent) : QIODevice(parent), m_data(std::move(data))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return m_data.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min(maxSize, qint64(m_data.size()) - m_read);
        std::copy_n(m_data.constData() + m_read, count, data);
        m_read += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_read = 0;
};

// The errors Qt derives from the status line alone; every other error means the exchange itself
// failed (connection lost, body cut short, time-out), whatever status arrived before.
bool answeredByStatus(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::NoError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return true;
    default:
        return false;
    }
}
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

int HttpClient::transferTimeoutMs()
{
    return g_transferTimeoutMs;
}
void HttpClient::setTransferTimeoutMs(int milliseconds)
{
    g_transferTimeoutMs = milliseconds;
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
    // Uncompressed answers, so the body received can be held against its Content-Length.
    request.setRawHeader("Accept-Encoding", "identity");
    // A redirect would carry the token (and, at login, the password) to wherever it points: a 3xx
    // ends the call as a failed exchange.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // A server silent this long (no byte either way) ends the call; a long answer that keeps
    // arriving is never cut.
    request.setTransferTimeout(g_transferTimeoutMs);
    const QByteArray payload = body ? QByteArray::fromStdString(body->dump()) : QByteArray();
    if (body)
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/json; charset=utf-8"));

    // A change goes out with a body that cannot be rewound (empty for a DELETE by path), so the
    // channel cannot send it twice. A GET keeps Qt's own road: repeating a read changes nothing, and
    // only without a body does Qt report when the request is out (which ends the connect timer).
    const bool change = method != QByteArrayLiteral("GET");
    OneShotBody *upload = nullptr;
    if (change) {
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        request.setHeader(QNetworkRequest::ContentLengthHeader, payload.size());
        upload = new OneShotBody(payload, nullptr);
    }

    ApiInterceptors::onRequest(method, path);
    std::unique_ptr<QNetworkReply, DeleteLater> reply(
        upload ? manager->sendCustomRequest(request, method, upload)
               : manager->sendCustomRequest(request, method));
    if (upload) upload->setParent(reply.get());

    // Establishing the connection has its own, shorter limit; once the request is out, only the
    // transfer time-out's silence ends the wait. (A change without a body never reports that it is
    // out: its limit ends with the first byte of the answer.)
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
    if (!status.isValid() || !answeredByStatus(rawReply->error())) {
        // A status that came before the exchange broke off belongs to an answer never received whole.
        ApiInterceptors::onError(std::nullopt, path);
        throw DioErrorException(DioError{method, path, std::nullopt, rawReply->errorString()});
    }
    const int statusCode = status.toInt();
    const QByteArray answer = rawReply->readAll();
    // Qt takes a connection closed in the middle of a body for its end now and then (it does so for
    // answers without a length): a body shorter than announced is a failed exchange.
    // (204 and 304 carry no body, whatever length they announce.)
    const QVariant announced = rawReply->header(QNetworkRequest::ContentLengthHeader);
    const bool hasBody = statusCode != 204 && statusCode != 304;
    if (hasBody && announced.isValid() && announced.toLongLong() != answer.size()) {
        ApiInterceptors::onError(std::nullopt, path);
        throw DioErrorException(DioError{method, path, std::nullopt, QStringLiteral("body cut short")});
    }
    if (statusCode >= 200 && statusCode <= 299) {
        ApiInterceptors::onResponse(statusCode, path);
        co_return HttpResponse{statusCode, answer};
    }
    ApiInterceptors::onError(statusCode, path);
    throw DioErrorException(
        DioError{method, path, DioError::Response{statusCode, answer}, rawReply->errorString()});
}
