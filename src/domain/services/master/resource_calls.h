#pragma once

#include "domain/client/api_return_value.h"
#include "domain/client/http_client.h"
#include "domain/services/service_support.h"
#include "utility/worker_result.h"

#include <QCoroTask>
#include <QString>
#include <QtConcurrentRun>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

// The calls every master-data service makes on its collection path ("unit", "suppliers", ...):
//   list    GET    path         expects 200, the body is a bare array of records
//   add     POST   path         expects 201
//   edit    PUT    path/{id}    expects 200
//   remove  DELETE path/{id}    expects 200
// and, for resources that name the record in the body instead (categories, by their code):
//   editInBody    PUT    path   expects 200
//   removeInBody  DELETE path   expects 200
// Add, edit and remove read no body and answer the service's own confirmation text. A reply in
// the 200 range with another status, or a list that cannot be read, throws ApiFailure with the
// message given; a failed exchange throws DioErrorException (from HttpClient).
// A list read once and then only revalidated: the records of the last full answer, shared by
// every reader, with the server's tag for them. One per list for the whole program, used on the
// window's thread only.
template <class Model> struct KeptList {
    QString url; // where the records came from: another server's tag means nothing here
    QByteArray etag;
    std::shared_ptr<const std::vector<Model>> records;
};

// A service keeps one ResourceCalls and must outlive the awaited call (it does: the state
// holder's call keeps it in its frame).
class ResourceCalls
{
public:
    ResourceCalls(HttpClient client, QString path) : m_client(std::move(client)), m_path(std::move(path)) {}

    // `subPath` lists another collection below the path ("category" + "/" + "sub-categories").
    template <class Model>
    QCoro::Task<ApiReturnValue<std::vector<Model>>> list(QString failureMessage, QString subPath = {}) const
    {
        QString path = subPath.isEmpty() ? m_path : m_path + QLatin1Char('/') + subPath;
        const HttpResponse response = co_await m_client.get(std::move(path));
        service::expectStatus(response, 200, failureMessage);
        std::vector<Model> records = co_await service::decodeList<Model>(response.body, failureMessage);
        co_return ApiReturnValue<std::vector<Model>>{std::move(records), std::nullopt};
    }

    // As list, through `kept`: when it holds this path's records, the request asks with their tag
    // and a 304 answers them again, unread; a full answer with a tag replaces them. The records
    // are copied and kept on a worker (the copy shares every text with the kept records).
    template <class Model>
    QCoro::Task<ApiReturnValue<std::vector<Model>>> keptList(KeptList<Model> *kept,
                                                             QString failureMessage) const
    {
        const QString url = m_client.baseUrl() + m_path;
        const std::shared_ptr<const std::vector<Model>> held = kept->url == url ? kept->records : nullptr;
        QByteArray etag = held ? kept->etag : QByteArray();
        const HttpResponse response = co_await m_client.revalidate(m_path, std::move(etag));
        if (held && response.statusCode == 304) {
            std::vector<Model> records = co_await onWorker(&copyRecords<Model>, held);
            co_return ApiReturnValue<std::vector<Model>>{std::move(records), std::nullopt};
        }
        service::expectStatus(response, 200, failureMessage);
        std::vector<Model> records = co_await service::decodeList<Model>(response.body, failureMessage);
        // The records replaced are let go on a worker: freeing a large list takes a while. An
        // answer without a tag leaves nothing to revalidate.
        (void)QtConcurrent::run(&letGo, std::shared_ptr<const void>(std::move(kept->records)));
        *kept = KeptList<Model>{};
        if (response.etag.isEmpty())
            co_return ApiReturnValue<std::vector<Model>>{std::move(records), std::nullopt};
        auto shared = std::make_shared<const std::vector<Model>>(std::move(records));
        *kept = KeptList<Model>{url, response.etag, shared};
        records = co_await onWorker(&copyRecords<Model>, shared);
        co_return ApiReturnValue<std::vector<Model>>{std::move(records), std::nullopt};
    }

    QCoro::Task<ApiReturnValue<QString>> add(nlohmann::ordered_json body, QString confirmation,
                                             QString failureMessage) const;
    QCoro::Task<ApiReturnValue<QString>> edit(QString id, nlohmann::ordered_json body, QString confirmation,
                                              QString failureMessage) const;
    QCoro::Task<ApiReturnValue<QString>> remove(QString id, QString confirmation,
                                                QString failureMessage) const;
    QCoro::Task<ApiReturnValue<QString>> editInBody(nlohmann::ordered_json body, QString confirmation,
                                                    QString failureMessage) const;
    QCoro::Task<ApiReturnValue<QString>> removeInBody(nlohmann::ordered_json body, QString confirmation,
                                                      QString failureMessage) const;

    // path + "/" + id as one path segment; an id that would change the path throws ApiFailure
    // with `failureMessage` (see pathSegment).
    QString recordPath(const QString &id, const QString &failureMessage) const;

private:
    template <class Model>
    static std::vector<Model> copyRecords(std::shared_ptr<const std::vector<Model>> records)
    {
        return *records;
    }
    static void letGo(std::shared_ptr<const void>) {}

    HttpClient m_client;
    QString m_path;
};
