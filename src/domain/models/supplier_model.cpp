#include "domain/models/supplier_model.h"

#include "domain/models/json_fields.h"

SupplierModel SupplierModel::fromJson(const nlohmann::json &json)
{
    using jsonfields::text;
    return SupplierModel{
        .id = text(json, "_id"),
        .kodeSupplier = text(json, "kode_supplier"),
        .namaSupplier = text(json, "nama_supplier"),
        .contactPerson = text(json, "contact_person"),
        .handphone = text(json, "handphone"),
        .alamat1 = text(json, "alamat_1"),
        .alamat2 = text(json, "alamat_2"),
        .kota = text(json, "kota"),
        .telepon = text(json, "telepon"),
        .fax = text(json, "fax"),
        .email = text(json, "email"),
    };
}

nlohmann::ordered_json SupplierModel::toJson() const
{
    return nlohmann::ordered_json{
        {"kode_supplier", kodeSupplier.toStdString()},
        {"nama_supplier", namaSupplier.toStdString()},
        {"contact_person", contactPerson.toStdString()},
        {"handphone", handphone.toStdString()},
        {"alamat_1", alamat1.toStdString()},
        {"alamat_2", alamat2.toStdString()},
        {"email", email.toStdString()},
        {"fax", fax.toStdString()},
        {"kota", kota.toStdString()},
        {"telepon", telepon.toStdString()},
    };
}

QStringList SupplierModel::comparisonValues() const
{
    return {kodeSupplier, namaSupplier, contactPerson, handphone, alamat1,
            alamat2,      email,        fax,           kota,      telepon};
}

bool SupplierModel::operator==(const SupplierModel &other) const
{
    return comparisonValues() == other.comparisonValues();
}

QString SupplierModel::text() const
{
    return kodeSupplier + QStringLiteral(" / ") + namaSupplier;
}
