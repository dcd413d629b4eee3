#include "domain/client/http_client.h"

#include "domain/client/api_interceptors.h"
#include "domain/client/dio_error_exception.h"
#include "domain/client/gzip_body.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QtConcurrentRun>
#include <algorithm>

namespace
{
int g_connectTimeoutMs = HttpClient::defaultConnectTimeoutMs;
qint64 g_maximumBodyBytes = HttpClient::defaultMaximumBodyBytes;
int g_transferTimeoutMs = HttpClient::defaultTransferTimeoutMs;
HttpClient::RepeatPauses g_repeatPausesMs = HttpClient::defaultRepeatPausesMs;

const QString tooLargeText = QStringLiteral("answer body above the ceiling");

struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};

// A request body that can be read only once: it refuses to be rewound, so Qt cannot send it again.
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

// Ends a reply whose connection is not established within the limit. Qt tells when a request with
// a body is out, and when the answer starts; a request without one (a GET, a DELETE by path) is
// told about only when its answer starts, which a slow report may keep waiting past the limit. So
// when the limit passes first, a plain connection to the server decides: if the server takes it,
// the request went out and only the transfer time-out ends the wait; if not, the reply is aborted.
class ConnectLimit : public QObject
{
public:
    ConnectLimit(QNetworkReply *reply, int limitMs) : QObject(reply), m_reply(reply), m_limitMs(limitMs)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &ConnectLimit::expired);
        connect(reply, &QNetworkReply::requestSent, this, &ConnectLimit::met);
        connect(reply, &QNetworkReply::metaDataChanged, this, &ConnectLimit::met);
        connect(reply, &QNetworkReply::finished, this, &ConnectLimit::met);
        m_timer.start(limitMs);
    }

private:
    static constexpr int kProbeLimitMs = 3000;

    void met()
    {
        m_timer.stop();
        if (!m_probe) return;
        m_probe->disconnect(m_reply); // whatever the probe reports from now on, the reply goes on
        m_probe->abort();
    }
    void expired()
    {
        if (m_probe) {
            m_reply->abort(); // the probe did not connect either
            return;
        }
        m_probe = new QTcpSocket(this);
        connect(m_probe, &QTcpSocket::connected, this, &ConnectLimit::met);
        connect(m_probe, &QTcpSocket::errorOccurred, m_reply, &QNetworkReply::abort);
        const QUrl url = m_reply->url();
        m_probe->connectToHost(url.host(),
                               quint16(url.port(url.scheme() == QStringLiteral("https") ? 443 : 80)));
        m_timer.start(std::min(m_limitMs, kProbeLimitMs));
    }

    QNetworkReply *m_reply;
    int m_limitMs;
    QTimer m_timer;
    QTcpSocket *m_probe = nullptr;
};

// Takes the body of a reply as it arrives, in the reply's own small steps, so the window's thread
// never copies a large answer in one go. A body announced or grown past the ceiling ends the reply
// long before it is held whole. The room kept after the body lets a JSON reader that reads a
// little past the end use it without a copy.
class BodyCollector : public QObject
{
public:
    static constexpr qsizetype kSpareRoom = 64;

    BodyCollector(QNetworkReply *reply, qint64 ceiling) : QObject(reply), m_reply(reply), m_ceiling(ceiling)
    {
        connect(reply, &QNetworkReply::metaDataChanged, this, &BodyCollector::announced);
        connect(reply, &QNetworkReply::readyRead, this, &BodyCollector::collect);
    }
    bool tooLarge() const { return m_tooLarge; }
    // The body received, the rest still buffered in the reply included.
    QByteArray take()
    {
        collect();
        return std::move(m_body);
    }

private:
    void announced()
    {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid()) return;
        if (length.toLongLong() > m_ceiling) return refuse();
        m_body.reserve(qsizetype(length.toLongLong()) + kSpareRoom);
    }
    void collect()
    {
        if (m_tooLarge) return;
        if (m_body.size() + m_reply->bytesAvailable() > m_ceiling) return refuse();
        m_body.append(m_reply->readAll());
    }
    void refuse()
    {
        m_tooLarge = true;
        m_body = QByteArray();
        m_reply->abort();
    }

    QNetworkReply *m_reply;
    qint64 m_ceiling;
    QByteArray m_body;
    bool m_tooLarge = false;
};

// The errors Qt derives from the status line alone; every other error means the exchange itself
// failed (connection lost, body cut short, time-out), whatever status arrived before. A redirect
// that keeps the method (307, 308) ends with a re-send error, as Qt cannot send the body twice; it
// is answered by its status all the same.
bool answeredByStatus(QNetworkReply::NetworkError error, int status)
{
    if (error == QNetworkReply::ContentReSendError) return status >= 300 && status <= 399;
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
      m_manager(std::make_shared<QNetworkAccessManager>()), m_cancel(RequestCancel::current())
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

qint64 HttpClient::maximumBodyBytes()
{
    return g_maximumBodyBytes;
}
void HttpClient::setMaximumBodyBytes(qint64 bytes)
{
    g_maximumBodyBytes = bytes;
}

HttpClient::RepeatPauses HttpClient::repeatPausesMs()
{
    return g_repeatPausesMs;
}
void HttpClient::setRepeatPausesMs(RepeatPauses milliseconds)
{
    g_repeatPausesMs = milliseconds;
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

QCoro::Task<HttpResponse> HttpClient::revalidate(QString path, QByteArray etag) const
{
    std::optional<nlohmann::ordered_json> noBody;
    co_return co_await send(QByteArrayLiteral("GET"), std::move(path), QueryParams{}, std::move(noBody),
                            std::move(etag));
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

QCoro::Task<HttpClient::Attempt> HttpClient::exchange(std::shared_ptr<QNetworkAccessManager> manager,
                                                      QNetworkRequest request, QByteArray method,
                                                      QByteArray payload, QPointer<RequestCancel> cancel)
{
    auto *upload = new OneShotBody(std::move(payload), nullptr);
    std::unique_ptr<QNetworkReply, DeleteLater> reply(manager->sendCustomRequest(request, method, upload));
    upload->setParent(reply.get());

    // Establishing the connection has its own, shorter limit; once the request is out, only the
    // transfer time-out's silence ends the wait.
    QNetworkReply *rawReply = reply.get();
    new ConnectLimit(rawReply, g_connectTimeoutMs);
    auto *collector = new BodyCollector(rawReply, g_maximumBodyBytes);
    if (cancel) {
        QObject::connect(cancel.data(), &RequestCancel::cancelled, rawReply, &QNetworkReply::abort);
        if (cancel->isCancelled()) rawReply->abort();
    }

    if (!rawReply->isFinished()) {
        auto awaitableReply = qCoro(rawReply);
        co_await awaitableReply.waitForFinished(std::chrono::milliseconds(-1));
    }

    if (collector->tooLarge()) co_return Attempt{std::nullopt, {}, tooLargeText, true};
    // A status that came before the exchange broke off belongs to an answer never received whole.
    const QVariant status = rawReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || !answeredByStatus(rawReply->error(), status.toInt()))
        co_return Attempt{std::nullopt, {}, rawReply->errorString()};
    const int statusCode = status.toInt();
    QByteArray answer = collector->take();
    const QByteArray encoding = rawReply->rawHeader("Content-Encoding").trimmed().toLower();
    // Qt takes a connection closed in the middle of a body for its end now and then (it does so for
    // answers without a length): a body shorter than announced is a failed exchange.
    // (204 and 304 carry no body, whatever length they announce.)
    const QVariant announced = rawReply->header(QNetworkRequest::ContentLengthHeader);
    const bool hasBody = statusCode != 204 && statusCode != 304;
    if (hasBody && announced.isValid() && announced.toLongLong() != answer.size())
        co_return Attempt{std::nullopt, {}, QStringLiteral("body cut short")};
    if (hasBody && !encoding.isEmpty() && encoding != "identity") {
        // Only gzip was asked for. Decoded on a worker: a large list is megabytes of deflate.
        if (encoding != "gzip")
            co_return Attempt{std::nullopt, {}, QStringLiteral("unknown content encoding")};
        QFuture<std::optional<QByteArray>> decoding = QtConcurrent::run(&gunzip, answer, g_maximumBodyBytes);
        std::optional<QByteArray> decoded = co_await decoding;
        if (!decoded) co_return Attempt{std::nullopt, {}, QStringLiteral("compressed body broken")};
        if (decoded->size() > g_maximumBodyBytes) co_return Attempt{std::nullopt, {}, tooLargeText, true};
        answer = std::move(*decoded);
    }
    co_return Attempt{statusCode, std::move(answer), rawReply->errorString(), false,
                      rawReply->rawHeader("ETag")};
}

QCoro::Task<HttpResponse> HttpClient::send(QByteArray method, QString path, QueryParams query,
                                           std::optional<nlohmann::ordered_json> body, QByteArray etag) const
{
    // Copies of what the exchange needs, so it does not depend on this object after suspending.
    const std::shared_ptr<QNetworkAccessManager> manager = m_manager;
    std::optional<UserAction> action = method == "GET" ? std::nullopt : m_action;
    const QPointer<RequestCancel> cancel = method == "GET" ? m_cancel : nullptr;

    QUrl url(m_baseUrl + path);
    if (!query.empty()) url.setQuery(encodeQuery(query), QUrl::StrictMode);
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", authorizationHeader());
    request.setRawHeader("Accept", "application/json");
    // Compressed answers, decoded here: Qt's own decoding hides the Content-Length the body is held
    // against and takes a compressed answer that breaks off for a whole one.
    request.setRawHeader("Accept-Encoding", "gzip");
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
    if (!etag.isEmpty()) request.setRawHeader("If-None-Match", etag);
    if (action) request.setRawHeader("Idempotency-Key", action->keyFor(method, url.toEncoded(), payload));

    // Every request goes out with a body that cannot be rewound (empty for a GET or a change without
    // one). When a connection drops after the request went out, Qt's HTTP channel sends it again on a
    // new connection, which it can only do after rewinding the body; this one cannot be rewound, so
    // the channel gives up with an error instead and no request reaches the server twice unless
    // sent again here, with its key.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setHeader(QNetworkRequest::ContentLengthHeader, payload.size());

    // The server decided the request when it answered whole with a status other than 409 (the
    // same key still being worked on).
    const auto decided = [](const Attempt &attempt) { return attempt.status && *attempt.status != 409; };
    const RepeatPauses pauses = g_repeatPausesMs;
    Attempt attempt;
    for (size_t repeat = 0;; ++repeat) {
        ApiInterceptors::onRequest(method, path);
        attempt = co_await exchange(manager, request, method, payload, cancel);
        if (!action || decided(attempt) || repeat == pauses.size()) break;
        ApiInterceptors::onError(attempt.status, path);
        co_await QCoro::sleepFor(std::chrono::milliseconds(pauses[repeat]));
    }
    if (action && decided(attempt)) action->settle();

    if (!attempt.status) {
        ApiInterceptors::onError(std::nullopt, path);
        throw DioErrorException(DioError{method, path, std::nullopt, attempt.errorText,
                                         cancel && cancel->isCancelled(), attempt.tooLarge});
    }
    const int statusCode = *attempt.status;
    if ((statusCode >= 200 && statusCode <= 299) || (statusCode == 304 && !etag.isEmpty())) {
        ApiInterceptors::onResponse(statusCode, path);
        co_return HttpResponse{statusCode, std::move(attempt.body), std::move(attempt.etag)};
    }
    ApiInterceptors::onError(statusCode, path);
    throw DioErrorException(
        DioError{method, path, DioError::Response{statusCode, std::move(attempt.body)}, attempt.errorText});
}
