/*
 * Abstract interface through which callers list, create, update and delete promotions as awaitable
 * tasks; PromoService implements it, and a deletion needs only the promotion's code, not the whole
 * model.
 */
#pragma once

#include "domain/client/api_return_value.h"
#include "domain/models/promo_model.h"

#include <QCoroTask>
#include <vector>

// The promotion calls of the back-office server.
class PromoRepository
{
public:
    virtual ~PromoRepository() = default;

    virtual QCoro::Task<ApiReturnValue<std::vector<PromoModel>>> getPromo() = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> createPromo(PromoModel promo) = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> updatePromo(PromoModel promo) = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> deletePromo(QString kodePromo) = 0;
};
