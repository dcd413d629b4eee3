#include "domain/models/laporan_request_laporan_margin_barang_model.h"

QueryParams RequestLaporanMarginBarangModel::toQuery() const
{
    return {{QStringLiteral("start_date"), startDate},
            {QStringLiteral("end_date"), endDate},
            {QStringLiteral("barcode"), barcode}};
}
