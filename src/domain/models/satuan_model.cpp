/*
 * Reads and writes one unit of measure; the id is read but left out of both the body and the
 * equality test.
 */
#include "domain/models/satuan_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

SatuanModel SatuanModel::fromJson(const nlohmann::json &json)
{
    return {jsonfields::requiredText(json, "_id"), jsonfields::requiredText(json, "kode_satuan"),
            jsonfields::requiredText(json, "nama_satuan")};
}

nlohmann::ordered_json SatuanModel::toJson() const
{
    return {{"kode_satuan", kodeSatuan.toStdString()}, {"nama_satuan", namaSatuan.toStdString()}};
}
