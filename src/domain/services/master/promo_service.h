#pragma once

#include "domain/repository/master/promo_repository.h"
#include "domain/services/master/resource_calls.h"

// Promotions on the server path "promos": the whole promotion goes in the body of a change (the
// code inside it), and a deletion names the code in the query "kode_promo".
class PromoService final : public PromoRepository
{
public:
    explicit PromoService(HttpClient client);

    QCoro::Task<ApiReturnValue<std::vector<PromoModel>>> getPromo() override;
    QCoro::Task<ApiReturnValue<QString>> createPromo(PromoModel promo) override;
    QCoro::Task<ApiReturnValue<QString>> updatePromo(PromoModel promo) override;
    QCoro::Task<ApiReturnValue<QString>> deletePromo(QString kodePromo) override;

private:
    HttpClient m_client;
    ResourceCalls m_promos;
};
