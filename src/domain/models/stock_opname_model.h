#pragma once

#include "domain/models/detail_barang.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <vector>

// One stock count as the server reports it, with its counted lines.
class StockOpnameModel
{
public:
    QString id;
    QString inputBy;
    QDateTime inputDate;
    QString jam;
    QString location; // "TOKO" or "RETURN"
    QString noStockOpname;
    QDateTime tanggal;
    std::vector<DetailBarang> detailBarang;

    // Every key required; the two dates are ISO 8601 date-time texts and "detail_barang" an array
    // of lines. Throws otherwise.
    static StockOpnameModel fromJson(const nlohmann::json &json);
    // The eight keys in member order, the dates in ISO 8601 form.
    nlohmann::ordered_json toJson() const;
};

inline StockOpnameModel stockOpnameModelFromJson(const nlohmann::json &json)
{
    return StockOpnameModel::fromJson(json);
}
