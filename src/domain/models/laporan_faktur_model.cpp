#include "domain/models/laporan_faktur_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

FakturModel FakturModel::fromJson(const nlohmann::json &json)
{
    return {jsonfields::requiredText(json, "no_transaksi")};
}
