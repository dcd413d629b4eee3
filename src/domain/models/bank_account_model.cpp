/*
 * Reads a bank account from JSON and writes back the part a change request needs, without the id
 * or bank name.
 */
#include "domain/models/bank_account_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

BankAccountModel BankAccountModel::fromJson(const nlohmann::json &json)
{
    // The order must follow the member declarations, as all five are QString.
    return {jsonfields::requiredText(json, "kode_bank"),
            jsonfields::textOr(json, "nama_bank", QStringLiteral("-")),
            jsonfields::requiredText(json, "atas_nama"), jsonfields::requiredText(json, "no_rekening"),
            jsonfields::requiredText(json, "_id")};
}

nlohmann::ordered_json BankAccountModel::toJson() const
{
    return {{"kode_bank", kodeBank.toStdString()},
            {"atas_nama", atasNama.toStdString()},
            {"no_rekening", noRekening.toStdString()}};
}
