/*
 * Builds the item JSON that the tests serve as replies or read into models. The ordered JSON type
 * keeps keys as listed, so dumped text is predictable.
 */
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

// Item objects as the server sends them.
namespace itemsamples
{

inline nlohmann::ordered_json itemJson(const std::string &id = "i1", const std::string &code = "00125")
{
    // The values agree with each other: 10 percent of 10000 is 1000, which leaves 9000. The
    // barcode follows the code, so 00125 gives 89910000125.
    return {{"_id", id},
            {"kode_barang", code},
            {"barcode", "899100" + code},
            {"nama_barang", "SABUN MANDI"},
            {"kode_sub_kategori", "SUB01"},
            {"kode_supplier", "SUP01"},
            {"nama_supplier", "PT SUMBER"},
            {"nama_sub_kategori", "SABUN"},
            {"nama_satuan", "PIECES"},
            {"harga_beli", 8000},
            {"qty", 12},
            {"harga_jual", 10000},
            {"disc_jual", 10},
            {"disc_rp", 1000},
            {"harga_disc", 9000},
            {"kode_satuan", "PCS"},
            {"gambar", "-"}};
}

// A reply array (a braced single object would be copied, not wrapped).
inline nlohmann::ordered_json listOf(std::initializer_list<nlohmann::ordered_json> items)
{
    // Starting from an explicit array also makes an empty list dump as [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto &item : items)
        list.push_back(item);
    return list;
}

} // namespace itemsamples
