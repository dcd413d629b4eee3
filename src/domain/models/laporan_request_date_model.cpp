#include "domain/models/laporan_request_date_model.h"

QueryParams LaporanRequestDateModel::toQuery() const
{
    return {{QStringLiteral("start_date"), startDate}, {QStringLiteral("end_date"), endDate}};
}
