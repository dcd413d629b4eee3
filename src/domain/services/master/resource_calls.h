#pragma once

#include "domain/client/api_return_value.h"
#include "domain/client/http_client.h"
#include "domain/services/service_support.h"

#include <QCoroTask>
#include <QString>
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
    HttpClient m_client;
    QString m_path;
};
