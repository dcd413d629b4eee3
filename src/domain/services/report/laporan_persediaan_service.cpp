/*
 * Maps each report operation to a server path, a query and a record type, and hands the three to
 * fetch() with a failure message. The methods are plain functions that return the task fetch()
 * creates, so they contain no co_await and handle no response themselves. Status checking and
 * decoding are therefore the same throughout, and a change to either belongs in fetch().
 */
#include "domain/services/report/laporan_persediaan_service.h"

// Takes no request model, so the query is empty and nothing here narrows the list.
QCoro::Task<ApiReturnValue<std::vector<FakturModel>>> LaporanPersediaanService::getListFaktur()
{
    return fetch<FakturModel>(QStringLiteral("sales/faktur-only"), QueryParams{},
                              QStringLiteral("Something Wrong While Getting List Faktur"));
}

QCoro::Task<ApiReturnValue<std::vector<LaporanSalesModel>>>
LaporanPersediaanService::getLaporanSales(LaporanSalesRequestModel request)
{
    // toQuery() runs before fetch() is entered, and its result is passed by value. The task
    // therefore does not depend on `request`, which is gone once this method returns.
    return fetch<LaporanSalesModel>(QStringLiteral("reports/sales"), request.toQuery(),
                                    QStringLiteral("Something Wrong While Getting Report Sales"));
}

// Uses the same path as getLaporanSalesItemRekap(). The two differ only in the record type, so
// what the server sends back can vary only through the request's query.
QCoro::Task<ApiReturnValue<std::vector<LaporanSalesItemModelDetail>>>
LaporanPersediaanService::getLaporanSalesItemDetail(RequestLaporanSalesItemModel request)
{
    return fetch<LaporanSalesItemModelDetail>(QStringLiteral("reports/sales/item"), request.toQuery(),
                                              QStringLiteral("Something Wrong While Getting List "));
}

QCoro::Task<ApiReturnValue<std::vector<LaporanSalesItemModel>>>
LaporanPersediaanService::getLaporanSalesItemRekap(RequestLaporanSalesItemModel request)
{
    // The request model is the same type as for the detail report and is passed on unchanged; this
    // method does not force a summary, so the caller has to fill the request to suit
    // LaporanSalesItemModel.
    return fetch<LaporanSalesItemModel>(QStringLiteral("reports/sales/item"), request.toQuery(),
                                        QStringLiteral("Something Wrong While Getting List "));
}

QCoro::Task<ApiReturnValue<std::vector<LaporanPenjualanKasirModel>>>
LaporanPersediaanService::getLaporanPendapatanKasir(RequestLaporanPenjualanKasirModel request)
{
    // The template argument must agree with the record type in the return type, since fetch()
    // returns a task of exactly that vector.
    return fetch<LaporanPenjualanKasirModel>(QStringLiteral("reports/sales/pendapatan-kasir"),
                                             request.toQuery(),
                                             QStringLiteral("Something Wrong While Getting List "));
}

QCoro::Task<ApiReturnValue<std::vector<LaporanPromoResponseModel>>>
LaporanPersediaanService::getListPromo(RequestLaporanPromoModel request)
{
    // This path sits directly under reports, not under reports/sales like the margin and cashier
    // reports.
    return fetch<LaporanPromoResponseModel>(QStringLiteral("reports/promos"), request.toQuery(),
                                            QStringLiteral("Something Wrong While Getting List "));
}

QCoro::Task<ApiReturnValue<std::vector<LaporanMarginPerFakturModel>>>
LaporanPersediaanService::getLaporanMarginFaktur(RequestLaporanMarginPerFakturModel request)
{
    return fetch<LaporanMarginPerFakturModel>(QStringLiteral("reports/sales/margin-per-faktur"),
                                              request.toQuery(),
                                              QStringLiteral("Something Wrong While Getting List "));
}

// The counterpart of getLaporanMarginFaktur(), with its own path, request and record types, so the
// two can change independently.
QCoro::Task<ApiReturnValue<std::vector<LaporanMarginBarangModel>>>
LaporanPersediaanService::getLaporanMarginBarang(RequestLaporanMarginBarangModel request)
{
    return fetch<LaporanMarginBarangModel>(QStringLiteral("reports/sales/margin-per-barang"),
                                           request.toQuery(),
                                           QStringLiteral("Something Wrong While Getting List "));
}

QCoro::Task<ApiReturnValue<std::vector<LaporanPersediaanModel>>>
LaporanPersediaanService::getLaporanPersediaan(LaporanPersediaanRequestModel request)
{
    return fetch<LaporanPersediaanModel>(QStringLiteral("reports/stocks"), request.toQuery(),
                                         QStringLiteral("Something Wrong While Getting Report Stock Item"));
}

// Any limit or ordering has to come from the request's query or the server; the records are
// returned without sorting or trimming here.
QCoro::Task<ApiReturnValue<std::vector<LaporanBestSellerModel>>>
LaporanPersediaanService::getLaporanBestSeller(RequestLaporanBestSellerModel request)
{
    return fetch<LaporanBestSellerModel>(QStringLiteral("reports/sales/best-seller"), request.toQuery(),
                                         QStringLiteral("Something Wrong While Getting List "));
}

// The first of five reports that share LaporanRequestDateModel as their filter, so a change to its
// toQuery() reaches them together.
QCoro::Task<ApiReturnValue<std::vector<LaporanTambahStockModel>>>
LaporanPersediaanService::getLaporanTambahStock(LaporanRequestDateModel request)
{
    return fetch<LaporanTambahStockModel>(QStringLiteral("reports/add_stocks"), request.toQuery(),
                                          QStringLiteral("Something Wrong While Getting Report Add Stock"));
}

QCoro::Task<ApiReturnValue<std::vector<LaporanTambahBarangModel>>>
LaporanPersediaanService::getLaporanTambahBarang(LaporanRequestDateModel request)
{
    return fetch<LaporanTambahBarangModel>(QStringLiteral("reports/add_items"), request.toQuery(),
                                           QStringLiteral("Something Wrong While Getting Report Add Stock"));
}

// Shares LaporanGabunganStockingModel with the two reports below. Only the path tells the three
// apart, and a field added to that model must suit the three responses.
QCoro::Task<ApiReturnValue<std::vector<LaporanGabunganStockingModel>>>
LaporanPersediaanService::getLaporanWasteBarang(LaporanRequestDateModel request)
{
    return fetch<LaporanGabunganStockingModel>(
        QStringLiteral("reports/waste_items"), request.toQuery(),
        QStringLiteral("Something Wrong While Getting Report Add Stock"));
}

QCoro::Task<ApiReturnValue<std::vector<LaporanGabunganStockingModel>>>
LaporanPersediaanService::getLaporanAmbilBarang(LaporanRequestDateModel request)
{
    return fetch<LaporanGabunganStockingModel>(
        QStringLiteral("reports/take_items"), request.toQuery(),
        QStringLiteral("Something Wrong While Getting Report Add Stock"));
}

QCoro::Task<ApiReturnValue<std::vector<LaporanGabunganStockingModel>>>
LaporanPersediaanService::getLaporanMutasi(LaporanRequestDateModel request)
{
    return fetch<LaporanGabunganStockingModel>(
        QStringLiteral("reports/mutation_items"), request.toQuery(),
        QStringLiteral("Something Wrong While Getting Report Add Stock"));
}
