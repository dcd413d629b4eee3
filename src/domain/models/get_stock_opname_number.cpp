/*
 * Turns the start of a stock count into the query that asks for its number. Moments made by
 * momentOf are whole milliseconds, so their text has no microsecond digits.
 */
#include "domain/models/get_stock_opname_number.h"

GetStockOpnameNumber::Moment GetStockOpnameNumber::momentOf(const QDateTime &dateTime)
{
    return Moment(std::chrono::milliseconds(dateTime.toMSecsSinceEpoch()));
}

QString GetStockOpnameNumber::tanggalText() const
{
    using namespace std::chrono;
    const sys_time<milliseconds> wholeMilliseconds = floor<milliseconds>(tanggal);
    // floor rounds down even before 1970, so this rest stays within 0 to 999. A rest of 7 is
    // padded to "007".
    const qint64 microseconds = (tanggal - wholeMilliseconds).count();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(wholeMilliseconds.time_since_epoch().count());
    QString text = local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (microseconds != 0) text += QStringLiteral("%1").arg(microseconds, 3, 10, QLatin1Char('0'));
    return text;
}

QueryParams GetStockOpnameNumber::toQuery() const
{
    return {{QStringLiteral("location"), location},
            {QStringLiteral("jam"), jam},
            {QStringLiteral("tanggal"), tanggalText()}};
}
