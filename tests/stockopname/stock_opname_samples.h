/*
 * Builds JSON replies for scripted stock-count calls, with fixed values wherever a test has no
 * say. The objects nest: what line() returns goes into an array that count() puts under
 * "detail_barang", while item() stands alone as the answer for one barcode. The functions keep no
 * state, so a test can change a returned object freely.
 */
#pragma once

#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <string>

// Server replies of the stock-count calls, as the tests script them.
namespace samples
{

using Json = nlohmann::ordered_json;

// The paths of the stock-count calls.
inline const std::string statusPath = "/api/v1/stock_opnames/status";
inline const std::string itemPath = "/api/v1/stock_opnames/detail-item";
inline const std::string sendPath = "/api/v1/stock_opnames";
inline const std::string finishPath = "/api/v1/stock_opnames/finish";

// The stock goes out under "qty" here, but under "stock" in line().
inline Json item(const std::string &barcode, qint64 stock, const std::string &name = "KOPI BUBUK")
{
    return {{"_id", "id-" + barcode},
            {"barcode", barcode},
            {"disc_jual", 12.5},
            {"disc_rp", 0},
            {"gambar", "-"},
            {"harga_beli", 8000},
            {"harga_disc", 9000},
            {"harga_jual", 10000},
            {"kode_barang", "BRG-" + barcode},
            {"kode_satuan", "PCS"},
            {"kode_sub_kategori", "K01"},
            {"kode_supplier", "SUP0001"},
            {"nama_barang", name},
            {"qty", stock},
            {"tanggal_so_terakhir", "2023-06-01"},
            {"jam_so_terakhir", "10:00:00"},
            {"stock_so_terakhir", 4}};
}

// The difference is derived, so it cannot contradict its two sources: stock 10 and quantity 7 give
// a "selisih" of -3.
inline Json line(const std::string &barcode, qint64 stock, qint64 quantity,
                 const std::string &number = "SO-1", const std::string &name = "KOPI BUBUK")
{
    return {{"barcode", barcode},      {"harga", 9000},
            {"kode_satuan", "PCS"},    {"kode_barang", "BRG"},
            {"nama_barang", name},     {"stock", stock},
            {"quantity", quantity},    {"selisih", quantity - stock},
            {"waktu", "10:00:00.000"}, {"no_stock_opname", number},
            {"location", "TOKO"}};
}

// Without lines "detail_barang" is an empty array, not null, so a reader can still iterate over
// it.
inline Json count(const std::string &number, Json lines = Json::array(), const std::string &location = "TOKO")
{
    return {{"_id", "so-" + number},
            {"input_by", "KASIR1"},
            {"input_date", "2023-07-03T08:00:00.000Z"},
            {"jam", "08:00:00.000"},
            {"location", location},
            {"no_stock_opname", number},
            {"tanggal", "2023-07-03T08:00:00.000"},
            {"detail_barang", std::move(lines)}};
}

} // namespace samples
