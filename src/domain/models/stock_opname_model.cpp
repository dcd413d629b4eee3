/*
 * Converts a stock count and its lines to and from JSON. Both dates become QDateTime on reading
 * and are written in the same ISO form with milliseconds, while "jam" stays plain text.
 */
#include "domain/models/stock_opname_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace
{

// Two failures throw here: requiredText for a missing or non-text value, then the validity test
// for text that does not parse. Without the second, an invalid date would be stored and later
// written as empty text.
QDateTime requiredDateTime(const nlohmann::json &json, const char *key)
{
    const QString text = jsonfields::requiredText(json, key);
    const QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!value.isValid()) throw std::invalid_argument(std::string("not an ISO 8601 date-time: ") + key);
    return value;
}

} // namespace

StockOpnameModel StockOpnameModel::fromJson(const nlohmann::json &json)
{
    if (!json.is_object()) throw std::invalid_argument("a stock count is not an object");
    using jsonfields::requiredText;
    StockOpnameModel count;
    count.id = requiredText(json, "_id");
    count.inputBy = requiredText(json, "input_by");
    // A text ending in "Z" is kept as UTC, so "2023-07-03T15:04:00.000Z" is written back
    // unchanged.
    count.inputDate = requiredDateTime(json, "input_date");
    count.jam = requiredText(json, "jam");
    count.location = requiredText(json, "location");
    count.noStockOpname = requiredText(json, "no_stock_opname");
    count.tanggal = requiredDateTime(json, "tanggal");
    count.detailBarang = jsonfields::requiredList<DetailBarang>(json, "detail_barang");
    return count;
}

nlohmann::ordered_json StockOpnameModel::toJson() const
{
    // Starts as an array so that a count without lines is written as [] and not null.
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const DetailBarang &line : detailBarang)
        lines.push_back(line.toJson());
    return nlohmann::ordered_json{
        {"_id", id.toStdString()},
        {"input_by", inputBy.toStdString()},
        {"input_date", inputDate.toString(Qt::ISODateWithMs).toStdString()},
        {"jam", jam.toStdString()},
        {"location", location.toStdString()},
        {"no_stock_opname", noStockOpname.toStdString()},
        {"tanggal", tanggal.toString(Qt::ISODateWithMs).toStdString()},
        {"detail_barang", std::move(lines)},
    };
}
