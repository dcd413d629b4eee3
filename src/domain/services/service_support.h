#pragma once

#include "domain/client/api_failure.h"
#include "domain/client/http_client.h"
#include "domain/models/json_list.h"
#include "utility/worker_result.h"

#include <QByteArray>
#include <QCoroFuture>
#include <QCoroTask>
#include <QString>
#include <QStringDecoder>
#include <QtConcurrentRun>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

// What every service operation shares: the expected status check and decoding off the UI thread.
namespace service
{

// A success status other than the expected one is a plain failure with the operation's message.
inline void expectStatus(const HttpResponse &response, int expected, const QString &failureMessage)
{
    if (response.statusCode != expected) throw ApiFailure(failureMessage);
}

// The whole body as the answer of a call that replies with bare text (an item code, a
// stock-count number): nothing for an empty body; a JSON object or array, or bytes that are not
// UTF-8, are a plain failure.
inline std::optional<QString> wholeBodyText(const HttpResponse &response, const QString &failureMessage)
{
    const QByteArray &body = response.body;
    const auto json = nlohmann::json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (json.is_object() || json.is_array()) throw ApiFailure(failureMessage);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(body);
    if (utf8.hasError()) throw ApiFailure(failureMessage);
    if (text.isEmpty()) return std::nullopt;
    return text;
}

// The text of the body's "message" field; nothing when the body is no object with such a text.
inline std::optional<QString> messageText(const HttpResponse &response)
{
    const QByteArray &body = response.body;
    const auto json = nlohmann::json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto message = json.find("message");
    if (message == json.end() || !message->is_string()) return std::nullopt;
    return QString::fromStdString(message->get<std::string>());
}

// The text of the body's "message" field; a body without one is a plain failure.
inline QString messageField(const HttpResponse &response, const QString &failureMessage)
{
    std::optional<QString> message = messageText(response);
    if (!message) throw ApiFailure(failureMessage);
    return std::move(*message);
}

// Reads a bare JSON array of records; nothing when the body or any element cannot be read. The
// array is walked on simdjson's on-demand parser, so a large reply never exists as a whole JSON
// tree next to its records: a record with a list reader of its own is read straight from the
// bytes, any other element by element through its JSON reader.
template <class T> std::optional<std::vector<T>> readList(const QByteArray &body)
{
    try {
        if constexpr (requires { T::listFromJson(body); }) {
            return T::listFromJson(body);
        } else {
            std::vector<T> records;
            jsonlist::forEachElementText(body, [&records](std::string_view text) {
                records.push_back(T::fromJson(nlohmann::json::parse(text.begin(), text.end())));
            });
            return records;
        }
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Decodes the list on a worker thread, so the window stays responsive on large replies.
// The worker gets a function and its argument, never a capturing lambda written inside the
// co_await expression: GCC 12 builds such a lambda's capture 4 times and destroys it 5 times.
template <class T> QCoro::Task<std::vector<T>> decodeList(QByteArray body, QString failureMessage)
{
    std::optional<std::vector<T>> records = co_await onWorker(&readList<T>, std::move(body));
    if (!records) throw ApiFailure(failureMessage);
    co_return std::move(*records);
}

} // namespace service
