#include "domain/models/laporan_request_laporan_best_seller_model.h"

QueryParams RequestLaporanBestSellerModel::toQuery() const
{
    return {{QStringLiteral("start_date"), startDate},
            {QStringLiteral("end_date"), endDate},
            {QStringLiteral("type"), type},
            {QStringLiteral("data_length"), QString::number(dataLength)}};
}
