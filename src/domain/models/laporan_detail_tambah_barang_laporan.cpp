#include "domain/models/laporan_detail_tambah_barang_laporan.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

detailTambahBarangLaporan detailTambahBarangLaporan::fromJson(const nlohmann::json &json)
{
    return {jsonfields::textOr(json, "kode_barang", QStringLiteral("-")),
            jsonfields::textOr(json, "barcode", QStringLiteral("-")),
            jsonfields::textOr(json, "nama_barang", QStringLiteral("-")),
            jsonfields::textOr(json, "satuan", QStringLiteral("-")),
            jsonfields::textOr(json, "nama_supplier", QStringLiteral("-")),
            jsonfields::wholeNumberOr(json, "quantity", 0)};
}
