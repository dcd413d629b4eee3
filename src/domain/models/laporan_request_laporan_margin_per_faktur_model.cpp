#include "domain/models/laporan_request_laporan_margin_per_faktur_model.h"

QueryParams RequestLaporanMarginPerFakturModel::toQuery() const
{
    return {{QStringLiteral("start_date"), startDate}, {QStringLiteral("end_date"), endDate}};
}
