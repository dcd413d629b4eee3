#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>

// One bank account of the shop. It carries its bank's code; the bank name only comes from the
// server's reply and is never written.
class BankAccountModel
{
public:
    QString kodeBank;
    QString namaBank;
    QString atasNama;
    QString noRekening;
    QString id;

    // "nama_bank" missing or null reads as "-"; the other keys are required texts.
    static BankAccountModel fromJson(const nlohmann::json &json);
    // "kode_bank", "atas_nama", "no_rekening".
    nlohmann::ordered_json toJson() const;

    // Equality and search values, in order: bank code, holder, account number, bank name.
    QStringList comparisonValues() const { return {kodeBank, atasNama, noRekening, namaBank}; }
    bool operator==(const BankAccountModel &other) const
    {
        return comparisonValues() == other.comparisonValues();
    }
};
