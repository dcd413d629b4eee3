#pragma once

#include "domain/client/api_return_value.h"
#include "domain/models/day_range.h"
#include "domain/models/laporan_best_seller_model.h"
#include "domain/models/laporan_penjualan_kasir_model.h"
#include "domain/models/laporan_persediaan_model.h"
#include "domain/models/laporan_sales_model.h"
#include "domain/models/promo_model.h"
#include "domain/models/stock_opname_model.h"
#include "provider/utility_provider.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <optional>
#include <type_traits>
#include <vector>

// What one call of the summary page brought: the data, or the text of its failure, which the
// page shows in its place instead of a toast.
template <class Data> struct Fetched {
    // The server answered as expected; `data` may still be absent (no count running).
    bool answered = false;
    std::optional<Data> data;
    QString failure;
};

// The calls of the summary page, through the services the report and master pages use. None
// raises the loading overlay and none keeps what it answers: the page's parts load side by
// side while the page stays usable. A 401 still leads to the lock screen.
class SummaryProvider : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void initUtility(UtilityProvider *utility) { m_utility = utility; }

    // The cashier report of every cashier: takings and margin per cashier and day.
    QCoro::Task<Fetched<std::vector<LaporanPenjualanKasirModel>>> cashierSales(DayRange range);
    // The sales report: one record per invoice.
    QCoro::Task<Fetched<std::vector<LaporanSalesModel>>> invoices(DayRange range);
    // The best sellers by value, the first `count`.
    QCoro::Task<Fetched<std::vector<LaporanBestSellerModel>>> bestSellers(DayRange range, int count);
    // The stock report of every item.
    QCoro::Task<Fetched<std::vector<LaporanPersediaanModel>>> stock();
    // The running count; answered without data when none runs.
    QCoro::Task<Fetched<StockOpnameModel>> runningCount();
    QCoro::Task<Fetched<std::vector<PromoModel>>> promos();

    // The text of a failure whose message was not known.
    static inline const QString unknownFailure = QStringLiteral("Gagal memuat data");

private:
    template <class Service, class Data, class... Params>
    QCoro::Task<Fetched<Data>> fetch(QCoro::Task<ApiReturnValue<Data>> (Service::*operation)(Params...),
                                     std::type_identity_t<Params>... args);

    QPointer<UtilityProvider> m_utility;
};
