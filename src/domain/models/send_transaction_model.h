#pragma once

#include "domain/models/cart_barang_model.h"

#include <nlohmann/json_fwd.hpp>
#include <vector>

// The body of one stock-transaction submission: every cart line at once.
class SendTransactionModel
{
public:
    std::vector<CartBarangModel> detailBarang;

    // {"detail_barang": [line, ...]} in list order.
    nlohmann::ordered_json toJson() const;
    bool operator==(const SendTransactionModel &other) const = default;
};
