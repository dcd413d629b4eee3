/*
 * Reads and writes one supplier and supplies the values for comparing it. The id is read but
 * neither written nor compared, so records with the same details are equal under different ids.
 */
#include "domain/models/supplier_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

SupplierModel SupplierModel::fromJson(const nlohmann::json &json)
{
    using jsonfields::requiredText;
    // Designated initialisers must follow the declaration order of the struct, so moving a member
    // there means moving it here.
    return SupplierModel{
        .id = requiredText(json, "_id"),
        .kodeSupplier = requiredText(json, "kode_supplier"),
        .namaSupplier = requiredText(json, "nama_supplier"),
        .contactPerson = requiredText(json, "contact_person"),
        .handphone = requiredText(json, "handphone"),
        .alamat1 = requiredText(json, "alamat_1"),
        .alamat2 = requiredText(json, "alamat_2"),
        .kota = requiredText(json, "kota"),
        .telepon = requiredText(json, "telepon"),
        .fax = requiredText(json, "fax"),
        .email = requiredText(json, "email"),
    };
}

// The body order differs from the member order: email and fax come before town and telephone.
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

// operator== sees only what is listed here, so a new field is ignored in comparisons until it is
// added.
QStringList SupplierModel::comparisonValues() const
{
    return {kodeSupplier, namaSupplier, contactPerson, handphone, alamat1,
            alamat2,      email,        fax,           kota,      telepon};
}

bool SupplierModel::operator==(const SupplierModel &other) const
{
    // Lists compare position by position: the same number under fax in one and telephone in the
    // other is a difference.
    return comparisonValues() == other.comparisonValues();
}

QString SupplierModel::toString() const
{
    return kodeSupplier + QStringLiteral(" / ") + namaSupplier;
}
