#include "domain/models/laporan_request_laporan_promo_model.h"

QueryParams RequestLaporanPromoModel::toQuery() const
{
    return {{QStringLiteral("start_date"), startDate},
            {QStringLiteral("end_date"), endDate},
            {QStringLiteral("kode_promo"), kodePromo}};
}
