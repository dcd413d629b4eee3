/*
 * Lists, creates and updates promotions through ResourceCalls but sends deletions itself, because
 * ResourceCalls::remove would put the code into the path and not into a query. That is why the
 * class holds a client besides m_promos; both work on the same path constant.
 */
#include "domain/services/master/promo_service.h"

namespace
{
const QString path = QStringLiteral("promos");
}

PromoService::PromoService(HttpClient client) : m_client(client), m_promos(client, path)
{
}

QCoro::Task<ApiReturnValue<std::vector<PromoModel>>> PromoService::getPromo()
{
    return m_promos.list<PromoModel>(QStringLiteral("Something Wrong While Getting Promo Data"));
}

QCoro::Task<ApiReturnValue<QString>> PromoService::createPromo(PromoModel promo)
{
    return m_promos.add(promo.toJson(), QStringLiteral("Tambah Promo Berhasil"),
                        QStringLiteral("Something Wrong While Creating Promo Data"));
}

QCoro::Task<ApiReturnValue<QString>> PromoService::updatePromo(PromoModel promo)
{
    return m_promos.editInBody(promo.toJson(), QStringLiteral("Edit Promo Berhasil"),
                               QStringLiteral("Something Wrong While Editing Promo Data"));
}

QCoro::Task<ApiReturnValue<QString>> PromoService::deletePromo(QString kodePromo)
{
    const QString failureMessage = QStringLiteral("Something Wrong While Deleting Promo Data");
    QueryParams query{{QStringLiteral("kode_promo"), std::move(kodePromo)}};
    // The nullopt fills the body's place so that the query can follow as the third argument. A
    // code "P1" is sent as the query value kode_promo=P1 on the path "promos".
    const HttpResponse response = co_await m_client.deleteResource(path, std::nullopt, std::move(query));
    service::expectStatus(response, 200, failureMessage);
    co_return ApiReturnValue<QString>{QStringLiteral("Delete Promo Berhasil"), std::nullopt};
}
