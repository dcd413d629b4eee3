#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>

// One supplier. The client never types the code: a new supplier carries "-".
struct SupplierModel {
    QString id;
    QString kodeSupplier;
    QString namaSupplier;
    QString contactPerson;
    QString handphone;
    QString alamat1;
    QString alamat2;
    QString kota;
    QString telepon;
    QString fax;
    QString email;

    // All eleven keys are required texts.
    static SupplierModel fromJson(const nlohmann::json &json);
    // Every key but the id, in the order the server expects.
    nlohmann::ordered_json toJson() const;

    // The values equality and search compare, in order: code, name, contact person, handphone,
    // address 1, address 2, email, fax, town, telephone.
    QStringList comparisonValues() const;
    bool operator==(const SupplierModel &other) const;
    // How a drop-down shows it: code / name.
    QString toString() const;
};
