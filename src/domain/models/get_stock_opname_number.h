#pragma once

#include "domain/client/query_params.h"

#include <QDateTime>
#include <QString>
#include <chrono>

// The request for the number of a new stock count: where it is counted and when it started.
class GetStockOpnameNumber
{
public:
    using Moment = std::chrono::sys_time<std::chrono::microseconds>;

    QString jam;      // the time of day of the start, as the page shows it
    QString location; // "TOKO" or "RETURN"
    Moment tanggal;   // the moment of the start

    static Moment momentOf(const QDateTime &dateTime);

    // "location", "jam", "tanggal", in this order. "tanggal" is the local date and time
    // "yyyy-MM-dd HH:mm:ss.zzz", followed by three more digits for the microseconds when these
    // are not zero.
    QueryParams toQuery() const;
    QString tanggalText() const;

    bool operator==(const GetStockOpnameNumber &other) const = default;
};
