#pragma once

#include "domain/models/day_range.h"
#include "domain/models/laporan_penjualan_kasir_model.h"
#include "domain/models/laporan_persediaan_model.h"
#include "domain/models/laporan_sales_model.h"
#include "domain/models/promo_model.h"

#include <QString>
#include <vector>

// One bar of a summary chart: the day, item or cashier it stands for and its amount.
struct DaySales {
    QDate day;
    qint64 amount = 0;
    bool operator==(const DaySales &other) const = default;
};
struct NamedSales {
    QString name;
    qint64 amount = 0;
    bool operator==(const NamedSales &other) const = default;
};

// The summary page's figures, each a sum over the records of the report calls. The cashier report
// gives the takings ("total_jual") and the gross margin per cashier and day; the sales report one
// record per invoice.
class ShopSummary
{
public:
    static qint64 sales(const std::vector<LaporanPenjualanKasirModel> &records, DayRange range);
    static qint64 margin(const std::vector<LaporanPenjualanKasirModel> &records, DayRange range);
    static qint64 invoices(const std::vector<LaporanSalesModel> &records, DayRange range);
    // Every day of `range` in order, a day without sales at 0.
    static std::vector<DaySales> dailySales(const std::vector<LaporanPenjualanKasirModel> &records,
                                            DayRange range);
    // The takings of each cashier within `range`, by name.
    static std::vector<NamedSales> salesPerCashier(const std::vector<LaporanPenjualanKasirModel> &records,
                                                   DayRange range);
    // Items whose shop stock is at or below zero.
    static qint64 itemsOutOfStock(const std::vector<LaporanPersediaanModel> &records);
    // Active promotions whose last valid day is one of the `days` days from `today` on.
    static qint64 promosEnding(const std::vector<PromoModel> &promos, QDate today, int days);
    // A report's "yyyy-MM-dd" day (a longer date-time text is read by its date).
    static QDate day(const QString &text);
};
