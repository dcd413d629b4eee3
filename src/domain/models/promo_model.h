#pragma once

#include "domain/models/barang_promo_model.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

// One promotion: reference items with their quantities, and either gift items (type "Barang") or
// a price cut in rupiah or percent (type "Potongan"), with its quota and last valid date. The
// server issues the code and keeps the active flag and the number of uses.
class PromoModel
{
public:
    QString kodePromo = QStringLiteral("-");
    QString deskripsi;
    qint64 quantity = 1;
    QString type;
    std::optional<QString> typePromo;
    std::optional<qint64> valuePromo;
    qint64 kuota = 0;
    qint64 batasKuota = 0;
    QString berlakuPromo;
    bool isActive = false;
    qint64 used = 0;
    std::vector<BarangPromoModel> listBarang;
    std::vector<BarangPromoModel> listHadiah;

    // Reads "_id" as the code, "status" as the active flag and the gifts from "list_promo"; absent
    // item lists read as empty. Throws on a missing required key or a value of the wrong kind.
    static PromoModel fromJson(const nlohmann::json &json);
    // The twelve keys the server reads, "kode_promo" first; absent optional values as null, the
    // gifts under "list_hadiah". The number of uses is not written.
    nlohmann::ordered_json toJson() const;

    // The same promotion with the given values replaced.
    PromoModel copyWith(std::optional<QString> newDeskripsi, std::optional<qint64> newKuota,
                        std::optional<qint64> newBatasKuota,
                        std::optional<std::vector<BarangPromoModel>> newListBarang) const;

    // How a drop-down shows the promotion: code " | " description.
    QString toString() const;

    // Every member except the number of uses.
    bool operator==(const PromoModel &other) const;
};
