/*
 * Supplies ready-made request data that a test can send as it stands or alter in one field to get
 * a bad request. The item comes back as finished JSON text, so changing it means parsing it again,
 * while the promotion and the movement line stay json values that callers edit before dumping. A
 * movement line is no request by itself: callers put it in an array under "detail_barang".
 */
#pragma once
// Request bodies the server tests share: an item, a promotion and a stock movement line.
#include "server_fixture.h"

#include <string>

inline std::string itemBody(const std::string &code, const std::string &barcode, int qty = 5)
{
    return json{{"kode_barang", code},
                {"barcode", barcode},
                {"nama_barang", "TEH CELUP"},
                {"kode_sub_kategori", "K01-01-01"},
                {"kode_supplier", "SUP0001"},
                {"harga_beli", 1000},
                {"qty", qty},
                {"harga_jual", 1500},
                {"disc_jual", "12.5"},
                {"disc_rp", 0},
                {"harga_disc", 1500},
                {"kode_satuan", "PCS"},
                {"gambar", "-"}}
        .dump();
}

inline json promo(const std::string &code, const std::string &type = "Potongan")
{
    return json{{"kode_promo", code},
                {"deskripsi", "HEMAT"},
                {"quantity", 1},
                {"is_active", false},
                {"type", type},
                {"type_promo", "Rp"},
                {"value_promo", 500},
                {"kuota", 10},
                {"batas_kuota", 1},
                {"berlaku_promo", "2099-12-31"},
                {"list_barang", json::array({json{{"barcode", "BRG000010"}, {"qty", 2}}})},
                {"list_hadiah", json::array({json{{"barcode", "BRG000011"}}})}};
}

// The amount follows the quantity at the fixed price of 1000, so a qty of 3 gives a "jumlah" of
// 3000. Overwriting "qty" afterwards leaves "jumlah" as it was.
inline json movementLine(const std::string &barcode, std::int64_t qty)
{
    return json{{"barcode", barcode},   {"qty", qty},
                {"harga_jual", 1000},   {"kode_satuan", "PCS"},
                {"kondisi", "BAIK"},    {"jumlah", qty * 1000},
                {"no_ext", ""},         {"alasan", ""},
                {"kode_supplier", "-"}, {"type_tindakan", "KIRIM TOKO"}};
}
