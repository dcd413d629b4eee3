/*
 * Builds the query pairs with the end date first; absent invoice numbers keep their place in the
 * list.
 */
#include "domain/models/laporan_sales_request_model.h"

QueryParams LaporanSalesRequestModel::toQuery() const
{
    return {{QStringLiteral("end_date"), endDate},
            {QStringLiteral("start_date"), startDate},
            {QStringLiteral("start_faktur"), startFaktur},
            {QStringLiteral("end_faktur"), endFaktur}};
}
