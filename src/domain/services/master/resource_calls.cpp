/*
 * Carries out the add, edit and delete requests that the master services share, on one path per
 * object. Each method sends one request, awaits the reply and has confirmed() check the status:
 * 201 for an addition, 200 for the rest. edit and remove name the record in the path, whereas
 * editInBody and removeInBody leave that to the body.
 */
#include "domain/services/master/resource_calls.h"

#include "domain/client/path_segment.h"

namespace
{
// The confirmation is the caller's own text; the reply's body is not read.
ApiReturnValue<QString> confirmed(const HttpResponse &response, int expected, QString confirmation,
                                  const QString &failureMessage)
{
    service::expectStatus(response, expected, failureMessage);
    return {std::move(confirmation), std::nullopt};
}
} // namespace

// Arguments are taken by value because the two texts are still needed after the reply arrives,
// when the caller's objects may be gone.
QCoro::Task<ApiReturnValue<QString>> ResourceCalls::add(nlohmann::ordered_json body, QString confirmation,
                                                        QString failureMessage) const
{
    const HttpResponse response = co_await m_client.post(m_path, std::move(body));
    co_return confirmed(response, 201, std::move(confirmation), failureMessage);
}

QCoro::Task<ApiReturnValue<QString>> ResourceCalls::edit(QString id, nlohmann::ordered_json body,
                                                         QString confirmation, QString failureMessage) const
{
    // The path is built before put() is called, so an id on which pathSegment throws causes no
    // request.
    const HttpResponse response = co_await m_client.put(recordPath(id, failureMessage), std::move(body));
    co_return confirmed(response, 200, std::move(confirmation), failureMessage);
}

QCoro::Task<ApiReturnValue<QString>> ResourceCalls::remove(QString id, QString confirmation,
                                                           QString failureMessage) const
{
    const HttpResponse response = co_await m_client.deleteResource(recordPath(id, failureMessage));
    co_return confirmed(response, 200, std::move(confirmation), failureMessage);
}

QCoro::Task<ApiReturnValue<QString>>
ResourceCalls::editInBody(nlohmann::ordered_json body, QString confirmation, QString failureMessage) const
{
    const HttpResponse response = co_await m_client.put(m_path, std::move(body));
    co_return confirmed(response, 200, std::move(confirmation), failureMessage);
}

QCoro::Task<ApiReturnValue<QString>>
ResourceCalls::removeInBody(nlohmann::ordered_json body, QString confirmation, QString failureMessage) const
{
    const HttpResponse response = co_await m_client.deleteResource(m_path, std::move(body));
    co_return confirmed(response, 200, std::move(confirmation), failureMessage);
}

// With m_path "banks" and id "7" the result is "banks/7". Only the id goes through pathSegment,
// since m_path may hold a slash of its own, as "item/hancur-barang" does.
QString ResourceCalls::recordPath(const QString &id, const QString &failureMessage) const
{
    return m_path + QLatin1Char('/') + pathSegment(id, failureMessage);
}
