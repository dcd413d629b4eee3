/*
 * Reads one sales invoice from JSON, turning "jam" into short local display text on the way in.
 */
#include "domain/models/laporan_sales_model.h"

#include "domain/models/json_fields.h"

#include <QDateTime>
#include <nlohmann/json.hpp>
#include <stdexcept>

// At UTC+7, "2023-07-03T15:04:00.000Z" becomes "2023-07-03 22:04:00.000"; mid(5, 11) skips "2023-"
// and keeps "07-03 22:04".
QString LaporanSalesModel::localMonthDayTime(const QString &dateTime)
{
    const QDateTime moment = QDateTime::fromString(dateTime, Qt::ISODateWithMs);
    // fromString marks bad text as invalid instead of throwing; without this test the invoice
    // would carry an empty time.
    if (!moment.isValid()) throw std::invalid_argument("jam is not a date-time");
    // "yyyy-MM-dd HH:mm:ss.zzz" without the year and the seconds.
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).mid(5, 11);
}

LaporanSalesModel LaporanSalesModel::fromJson(const nlohmann::json &json)
{
    jsonfields::requiredWholeNumber(json, "tax");
    // Values fill the members by position, so swapping two amounts would still compile.
    return {jsonfields::requiredText(json, "no_transaksi"),
            jsonfields::requiredText(json, "tanggal"),
            localMonthDayTime(jsonfields::requiredText(json, "jam")),
            jsonfields::requiredText(json, "kasir"),
            jsonfields::requiredWholeNumber(json, "sub_total"),
            jsonfields::requiredWholeNumber(json, "total"),
            jsonfields::requiredWholeNumber(json, "diskon"),
            jsonfields::requiredWholeNumber(json, "pembulatan")};
}
