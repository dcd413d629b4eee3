#pragma once

#include "domain/client/api_failure.h"
#include "domain/client/http_client.h"

#include <QByteArray>
#include <QCoroFuture>
#include <QCoroTask>
#include <QString>
#include <QtConcurrent>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

// What every service operation shares: the expected status check and decoding off the UI thread.
namespace service {

// A success status other than the expected one is a plain failure with the operation's message.
inline void expectStatus(const HttpResponse &response, int expected, const QString &failureMessage)
{
    if (response.statusCode != expected)
        throw ApiFailure(failureMessage);
}

// Reads a bare JSON array of records; nothing when the body or any element cannot be read.
template <class T>
std::optional<std::vector<T>> readList(const QByteArray &body)
{
    try {
        const auto json = nlohmann::json::parse(body.constData(), body.constData() + body.size());
        if (!json.is_array())
            return std::nullopt;
        std::vector<T> records;
        records.reserve(json.size());
        for (const auto &element : json)
            records.push_back(T::fromJson(element));
        return records;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Decodes the list on a worker thread, so the window stays responsive on large replies.
template <class T>
QCoro::Task<std::vector<T>> decodeList(QByteArray body, QString failureMessage)
{
    std::optional<std::vector<T>> records = co_await QtConcurrent::run(&readList<T>, body);
    if (!records)
        throw ApiFailure(failureMessage);
    co_return std::move(*records);
}

} // namespace service
