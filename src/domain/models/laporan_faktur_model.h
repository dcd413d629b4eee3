#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// One invoice number for the invoice drop-downs.
struct FakturModel {
    QString noTransaksi;

    // Throws when a key is missing or holds another kind of value.
    static FakturModel fromJson(const nlohmann::json &json);
    // Drop-down text: the invoice number.
    QString toString() const { return noTransaksi; }
    bool operator==(const FakturModel &other) const = default;
};
