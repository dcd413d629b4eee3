#pragma once

#include "domain/models/laporan_detail_faktur_sales_item_model.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <vector>

// One item of the detailed sales-by-item report with its sales.
// "kode_barang" must be present with the right kind of value but is not kept.
struct LaporanSalesItemModelDetail {
    QString namaBarang;
    std::vector<DetailFakturSalesItemModel> detailFaktur;

    // Throws when a key is missing or holds another kind of value.
    static LaporanSalesItemModelDetail fromJson(const nlohmann::json &json);
    bool operator==(const LaporanSalesItemModelDetail &other) const = default;
};
