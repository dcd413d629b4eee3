#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// One sales invoice. "tax" must be present as a whole number but is not kept.
struct LaporanSalesModel {
    QString noTransaksi;
    QString tanggal; // as sent
    QString jam;     // local month-day and hour:minute of the sale, "07-03 22:04"
    QString kasir;
    qint64 subTotal = 0;
    qint64 total = 0;
    qint64 diskon = 0;
    qint64 pembulatan = 0;

    // Throws when a key is missing, holds another kind of value, or "jam" is not a date-time.
    static LaporanSalesModel fromJson(const nlohmann::json &json);
    // A server date-time ("2023-07-03T15:04:00.000Z") in the machine's local time as "MM-dd HH:mm".
    static QString localMonthDayTime(const QString &dateTime);
    bool operator==(const LaporanSalesModel &other) const = default;
};
