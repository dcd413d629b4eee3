#pragma once

#include "domain/models/laporan_detail_laporan_sales_item_model.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <vector>

// One group of the sales-by-item summary.
// "_id" must be present with the right kind of value but is not kept.
struct LaporanSalesItemModel {
    std::vector<DetailLaporanSalesItemModel> detailBarang;

    // Throws when a key is missing or holds another kind of value.
    static LaporanSalesItemModel fromJson(const nlohmann::json &json);
    bool operator==(const LaporanSalesItemModel &other) const = default;
};
