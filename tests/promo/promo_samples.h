#pragma once

#include <nlohmann/json.hpp>
#include <string>

// Promotion objects as the server sends them.
namespace promosamples
{

inline nlohmann::ordered_json promoItem(const std::string &code, const std::string &name, bool withQty,
                                        long qty = 2)
{
    nlohmann::ordered_json item{
        {"barcode", code}, {"nama_barang", name}, {"harga_jual", 10000}, {"nama_supplier", "PT SUMBER"}};
    if (withQty) item["qty"] = qty;
    return item;
}

// A gift promotion with two reference items and one gift.
inline nlohmann::ordered_json giftPromo(const std::string &code = "PR00001")
{
    return {{"_id", code},
            {"deskripsi", "BELI 2 GRATIS 1"},
            {"quantity", 1},
            {"type", "Barang"},
            {"type_promo", "Rp"},
            {"value_promo", nullptr},
            {"kuota", 100},
            {"batas_kuota", 200},
            {"berlaku_promo", "2031-07-03"},
            {"status", true},
            {"used", 7},
            {"list_barang", nlohmann::ordered_json::array({promoItem("00125", "SABUN MANDI", true, 2),
                                                           promoItem("00126", "SAMPO", true, 1)})},
            {"list_promo", nlohmann::ordered_json::array({promoItem("8991001", "HANDUK", false)})}};
}

// A price-cut promotion of 10 percent on one reference item. Its kind is written as the reference
// server answers it: the kind as stored, "Potongan" for the demo shop's and for every one this
// program saves.
inline nlohmann::ordered_json percentPromo(const std::string &code = "PR00002")
{
    return {{"_id", code},
            {"deskripsi", "DISKON 10 PERSEN"},
            {"quantity", 1},
            {"type", "Potongan"},
            {"type_promo", "Persen"},
            {"value_promo", 10},
            {"kuota", 50},
            {"batas_kuota", 60},
            {"berlaku_promo", "2031-01-31"},
            {"status", false},
            {"used", 0},
            {"list_barang", nlohmann::ordered_json::array({promoItem("00127", "SIKAT GIGI", true, 3)})}};
}

} // namespace promosamples
