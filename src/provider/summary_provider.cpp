/*
 * Builds the request for one server report or list and returns its result as a Fetched value. Each
 * public method picks a service method by pointer and passes it to the private fetch, which awaits
 * callService and packs the outcome. The type of that pointer decides which record type comes
 * back. Day ranges become yyyy-MM-dd texts before they enter a request.
 */
#include "provider/summary_provider.h"

#include "domain/services/master/promo_service.h"
#include "domain/services/report/laporan_persediaan_service.h"
#include "domain/services/transaction/stock_opname_service.h"
#include "provider/service_call.h"
#include "utility/helper.h"

#include <memory>

// The parameter types are deduced from the service method alone, because type_identity_t keeps
// args out of deduction. The template body stands in this source file, so it can be used from here
// only.
template <class Service, class Data, class... Params>
QCoro::Task<Fetched<Data>>
SummaryProvider::fetch(QCoro::Task<ApiReturnValue<Data>> (Service::*operation)(Params...),
                       std::type_identity_t<Params>... args)
{
    // The callback is copied into the options, so the text lives in shared storage that both the
    // callback and this coroutine reach.
    auto failure = std::make_shared<QString>();
    const auto keep = [failure](const QString &message) { *failure = message; };
    const CallOptions quiet{.overlay = Overlay::none, .showFailure = keep, .showHttpFailure = keep};
    ServiceAnswer<Data> answer = co_await callService(quiet, m_utility, operation, std::move(args)...);
    // Braces evaluate from left to right, so answered() is asked before take() hands out the data.
    Fetched<Data> fetched{answer.answered(), answer.take(), *failure};
    // A call can fail without reporting a message; this way an unanswered result still carries a
    // text.
    if (!fetched.answered && fetched.failure.isEmpty()) fetched.failure = unknownFailure;
    co_return fetched;
}

QCoro::Task<Fetched<std::vector<LaporanPenjualanKasirModel>>> SummaryProvider::cashierSales(DayRange range)
{
    RequestLaporanPenjualanKasirModel request{Helper::convertDateOnly(range.first),
                                              Helper::convertDateOnly(range.last), QStringLiteral("semua")};
    return fetch(&LaporanPersediaanService::getLaporanPendapatanKasir, std::move(request));
}

QCoro::Task<Fetched<std::vector<LaporanSalesModel>>> SummaryProvider::invoices(DayRange range)
{
    // Here the last day comes first, the reverse of the other ranged requests. Both are QString,
    // so the compiler would not notice a swap.
    LaporanSalesRequestModel request{Helper::convertDateOnly(range.last),
                                     Helper::convertDateOnly(range.first), std::nullopt, std::nullopt};
    return fetch(&LaporanPersediaanService::getLaporanSales, std::move(request));
}

QCoro::Task<Fetched<std::vector<LaporanBestSellerModel>>> SummaryProvider::bestSellers(DayRange range,
                                                                                       int count)
{
    // Nothing is sorted or cut here: the ranking and the count travel in the request.
    RequestLaporanBestSellerModel request{Helper::convertDateOnly(range.first),
                                          Helper::convertDateOnly(range.last), QStringLiteral("NILAI"),
                                          count};
    return fetch(&LaporanPersediaanService::getLaporanBestSeller, std::move(request));
}

QCoro::Task<Fetched<std::vector<LaporanPersediaanModel>>> SummaryProvider::stock()
{
    LaporanPersediaanRequestModel request{QStringLiteral("ALL"), QStringLiteral("kode_barang")};
    return fetch(&LaporanPersediaanService::getLaporanPersediaan, std::move(request));
}

QCoro::Task<Fetched<StockOpnameModel>> SummaryProvider::runningCount()
{
    return fetch(&StockOpnameService::checkStatus);
}

QCoro::Task<Fetched<std::vector<PromoModel>>> SummaryProvider::promos()
{
    return fetch(&PromoService::getPromo);
}
