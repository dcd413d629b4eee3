/*
 * Wraps the cart lines in a one-key object; an empty cart still gives {"detail_barang": []}, since
 * lines starts as an array.
 */
#include "domain/models/send_transaction_model.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json SendTransactionModel::toJson() const
{
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const CartBarangModel &line : detailBarang)
        lines.push_back(line.toJson());
    return nlohmann::ordered_json{{"detail_barang", std::move(lines)}};
}
