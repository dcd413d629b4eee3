#pragma once

#include "domain/client/query_params.h"
#include "domain/client/request_cancel.h"
#include "domain/client/user_action.h"

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class QNetworkAccessManager;
class QNetworkRequest;

struct HttpResponse {
    int statusCode = 0;
    QByteArray body;
    QByteArray etag; // the answer's ETag, empty when it has none
};

// The HTTP client of one operation, made by Client::init. Requests carry the bearer token and JSON
// bodies. A status outside 200..299 (a redirect included: none is followed), a refused connection,
// a connect time-out, an answer cut short or a server silent for the transfer time-out throws
// DioErrorException. The transport never sends a request twice; only a change made for a
// UserAction is repeated, by this client, with the same Idempotency-Key (see actFor). A client made
// inside a RequestCancel's scope ends its reads when that cancel is pressed.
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
    // The pauses before the repeats of a change whose answer was lost: three repeats within 10 s.
    using RepeatPauses = std::array<int, 3>;
    static constexpr RepeatPauses defaultRepeatPausesMs{1000, 3000, 6000};
    static RepeatPauses repeatPausesMs();
    static void setRepeatPausesMs(RepeatPauses milliseconds); // tests shorten them
    // An answer body above this is refused (a failed exchange) before it is held whole: on its
    // announced length, on the bytes received, or while a compressed body is decoded.
    static constexpr qint64 defaultMaximumBodyBytes = qint64(256) << 20;
    static qint64 maximumBodyBytes();
    static void setMaximumBodyBytes(qint64 bytes); // tests lower it

    HttpClient(QString baseUrl, QString token);

    // Every POST, PUT and DELETE sent from now on belongs to `action`: it carries the action's
    // Idempotency-Key, and when no answer arrives (the connection refused, reset or silent, the
    // answer cut short) or the server says the same key is still being worked on (409), it is
    // sent again with that key, after each of the repeat pauses; the failure is thrown only after
    // the last repeat.
    void actFor(UserAction action) { m_action = std::move(action); }

    const QString &baseUrl() const { return m_baseUrl; }
    QByteArray authorizationHeader() const;

    QCoro::Task<HttpResponse> get(QString path, QueryParams query = {}) const;
    // A GET that asks whether the answer tagged `etag` is still current: a 304 then answers
    // (status 304, no body) instead of failing.
    QCoro::Task<HttpResponse> revalidate(QString path, QByteArray etag) const;
    QCoro::Task<HttpResponse> post(QString path, std::optional<nlohmann::ordered_json> body,
                                   QueryParams query = {}) const;
    QCoro::Task<HttpResponse> put(QString path, nlohmann::ordered_json body) const;
    QCoro::Task<HttpResponse> deleteResource(QString path, std::optional<nlohmann::ordered_json> body = {},
                                             QueryParams query = {}) const;

private:
    // One exchange's outcome: a status only when the answer arrived whole.
    struct Attempt {
        std::optional<int> status;
        QByteArray body;
        QString errorText;
        bool tooLarge = false;
        QByteArray etag;
    };
    static QCoro::Task<Attempt> exchange(std::shared_ptr<QNetworkAccessManager> manager,
                                         QNetworkRequest request, QByteArray method, QByteArray payload,
                                         QPointer<RequestCancel> cancel);

    QCoro::Task<HttpResponse> send(QByteArray method, QString path, QueryParams query,
                                   std::optional<nlohmann::ordered_json> body, QByteArray etag = {}) const;

    QString m_baseUrl;
    QString m_token;
    std::shared_ptr<QNetworkAccessManager> m_manager;
    std::optional<UserAction> m_action;
    QPointer<RequestCancel> m_cancel;
};
