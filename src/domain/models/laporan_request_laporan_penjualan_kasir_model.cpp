#include "domain/models/laporan_request_laporan_penjualan_kasir_model.h"

QueryParams RequestLaporanPenjualanKasirModel::toQuery() const
{
    return {{QStringLiteral("start_date"), startDate},
            {QStringLiteral("end_date"), endDate},
            {QStringLiteral("kasir"), kasir}};
}
