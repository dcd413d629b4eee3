#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>

// A bank, chosen by its code in a bank account.
class BankModel
{
public:
    QString id;
    QString kodeBank;
    QString namaBank;

    // All three keys are required texts; throws otherwise.
    static BankModel fromJson(const nlohmann::json &json);
    // "kode_bank", "nama_bank".
    nlohmann::ordered_json toJson() const;

    // Equality values, in order: code, name, id.
    QStringList comparisonValues() const { return {kodeBank, namaBank, id}; }
    bool operator==(const BankModel &other) const { return comparisonValues() == other.comparisonValues(); }
    // Drop-down text: "BCA / BANK CENTRAL ASIA".
    QString toString() const { return kodeBank + QStringLiteral(" / ") + namaBank; }
};
