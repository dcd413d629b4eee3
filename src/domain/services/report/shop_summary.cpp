/*
 * Reduces report records to the figures of a period, keeping no state between calls. Dated records
 * have their text turned into a QDate by day() and are then tested with contains(), so the figures
 * agree on which records belong to a range. The stock count takes no range and looks at every
 * record it is given.
 */
#include "domain/services/report/shop_summary.h"

#include <algorithm>
#include <map>

namespace
{

// `value` picks what one record contributes: the callers pass a field, or 1 to turn the sum into a
// count. No matching record gives 0.
template <class Record, class Value>
qint64 sumWithin(const std::vector<Record> &records, DayRange range, Value value)
{
    qint64 sum = 0;
    for (const Record &record : records)
        if (range.contains(ShopSummary::day(record.tanggal))) sum += value(record);
    return sum;
}

} // namespace

QDate ShopSummary::day(const QString &text)
{
    return QDate::fromString(text.left(10), Qt::ISODate);
}

qint64 ShopSummary::sales(const std::vector<LaporanPenjualanKasirModel> &records, DayRange range)
{
    return sumWithin(records, range, [](const LaporanPenjualanKasirModel &r) { return r.totalJual; });
}

qint64 ShopSummary::margin(const std::vector<LaporanPenjualanKasirModel> &records, DayRange range)
{
    return sumWithin(records, range, [](const LaporanPenjualanKasirModel &r) { return r.margin; });
}

qint64 ShopSummary::invoices(const std::vector<LaporanSalesModel> &records, DayRange range)
{
    return sumWithin(records, range, [](const LaporanSalesModel &) { return qint64(1); });
}

std::vector<DaySales> ShopSummary::dailySales(const std::vector<LaporanPenjualanKasirModel> &records,
                                              DayRange range)
{
    std::vector<DaySales> days;
    for (QDate day = range.first; day <= range.last; day = day.addDays(1))
        days.push_back({day, 0});
    for (const LaporanPenjualanKasirModel &record : records) {
        const QDate on = day(record.tanggal);
        // The list has one entry per day from range.first, so the distance in days is the index:
        // in a range from 1 July, a record of 3 July adds to days[2]. The contains() check must
        // come first, as a day outside would index past the list.
        if (range.contains(on)) days[size_t(range.first.daysTo(on))].amount += record.totalJual;
    }
    return days;
}

std::vector<NamedSales> ShopSummary::salesPerCashier(const std::vector<LaporanPenjualanKasirModel> &records,
                                                     DayRange range)
{
    // The map merges a cashier's records and keeps the names sorted; a cashier without a record in
    // the range gets no entry.
    std::map<QString, qint64> perCashier;
    for (const LaporanPenjualanKasirModel &record : records)
        if (range.contains(day(record.tanggal))) perCashier[record.kasir] += record.totalJual;
    std::vector<NamedSales> cashiers;
    for (const auto &[name, amount] : perCashier)
        cashiers.push_back({name, amount});
    return cashiers;
}

qint64 ShopSummary::itemsOutOfStock(const std::vector<LaporanPersediaanModel> &records)
{
    return std::ranges::count_if(records, [](const LaporanPersediaanModel &r) { return r.stockToko <= 0; });
}

qint64 ShopSummary::promosEnding(const std::vector<PromoModel> &promos, QDate today, int days)
{
    // The last day counts too, hence the - 1: 7 days from 1 July end on 7 July.
    const DayRange ending{today, today.addDays(days - 1)};
    return std::ranges::count_if(promos, [&](const PromoModel &promo) {
        return promo.isActive && ending.contains(day(promo.berlakuPromo));
    });
}
