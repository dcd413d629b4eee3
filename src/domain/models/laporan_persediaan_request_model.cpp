#include "domain/models/laporan_persediaan_request_model.h"

QueryParams LaporanPersediaanRequestModel::toQuery() const
{
    return {{QStringLiteral("kode_sub_kategori"), kodeSubKategori}, {QStringLiteral("sort_by"), sortBy}};
}
