#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>
#include <vector>

// One item of the shop. Amounts are whole rupiah; the discount percent is a real number.
class BarangModel
{
public:
    QString id;
    QString kodeBarang;
    QString barcode;
    QString namaBarang;
    QString kodeSubKategori;
    QString kodeSupplier;
    QString namaSupplier = QStringLiteral("-");
    qint64 hargaBeli = 0;
    qint64 qty = 0;
    qint64 hargaJual = 0;
    double discJual = 0;
    qint64 discRp = 0;
    qint64 hargaDisc = 0;
    QString kodeSatuan;
    QString gambar = QStringLiteral("-");

    // Throws on a missing key or a value of the wrong kind; "disc_jual" may be a number or a
    // numeric text, a missing or null "nama_supplier" reads as "-".
    static BarangModel fromJson(const nlohmann::json &json);
    // A bare JSON array of items, read straight from the bytes (simdjson on demand) under the
    // same rules; throws when the body or any item cannot be read.
    static std::vector<BarangModel> listFromJson(const QByteArray &body);
    // The add body: thirteen keys, "kode_barang" first.
    nlohmann::ordered_json toJson() const;
    // The edit body: the same without "kode_barang".
    nlohmann::ordered_json toJsonEdit() const;

    // The discount percent as a real number: 10 is written "10.0", 12.5 "12.5".
    QString discJualText() const;
    // The twelve compared values, numbers as plain digits, in their fixed order.
    QStringList comparisonValues() const;
    // How a drop-down shows the item: barcode " / " name.
    QString toString() const;

    bool operator==(const BarangModel &other) const;
};
