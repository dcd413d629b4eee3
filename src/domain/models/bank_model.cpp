/*
 * Reads a bank from JSON and writes it without its id, so the written form cannot be read back by
 * fromJson().
 */
#include "domain/models/bank_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

BankModel BankModel::fromJson(const nlohmann::json &json)
{
    return {jsonfields::requiredText(json, "_id"), jsonfields::requiredText(json, "kode_bank"),
            jsonfields::requiredText(json, "nama_bank")};
}

nlohmann::ordered_json BankModel::toJson() const
{
    return {{"kode_bank", kodeBank.toStdString()}, {"nama_bank", namaBank.toStdString()}};
}
