/*
 * Implements the report repository over HTTP, with one template coroutine doing the work behind
 * the public overrides. A call goes from an override to fetch(), which awaits the GET through the
 * shared client, checks the status, awaits the decoding and returns the records. The service holds
 * no state besides the client, so calls do not depend on one another's order. It must stay alive
 * while a request is being started, because fetch() reaches the client through `this`.
 */
#pragma once

#include "domain/client/http_client.h"
#include "domain/repository/report/laporan_persediaan_repository.h"
#include "domain/services/service_support.h"

// The reports on their server paths. Every operation is the one fetch below with its path, its
// filters and the message of a plain failure.
class LaporanPersediaanService final : public LaporanPersediaanRepository
{
public:
    explicit LaporanPersediaanService(HttpClient client) : m_client(std::move(client)) {}

    QCoro::Task<ApiReturnValue<std::vector<FakturModel>>> getListFaktur() override;
    QCoro::Task<ApiReturnValue<std::vector<LaporanSalesModel>>>
    getLaporanSales(LaporanSalesRequestModel request) override;
    // Detail and recap take the same request type but decode into different records.
    QCoro::Task<ApiReturnValue<std::vector<LaporanSalesItemModelDetail>>>
    getLaporanSalesItemDetail(RequestLaporanSalesItemModel request) override;
    QCoro::Task<ApiReturnValue<std::vector<LaporanSalesItemModel>>>
    getLaporanSalesItemRekap(RequestLaporanSalesItemModel request) override;
    QCoro::Task<ApiReturnValue<std::vector<LaporanPenjualanKasirModel>>>
    getLaporanPendapatanKasir(RequestLaporanPenjualanKasirModel request) override;
    QCoro::Task<ApiReturnValue<std::vector<LaporanPromoResponseModel>>>
    getListPromo(RequestLaporanPromoModel request) override;
    QCoro::Task<ApiReturnValue<std::vector<LaporanMarginPerFakturModel>>>
    getLaporanMarginFaktur(RequestLaporanMarginPerFakturModel request) override;
    QCoro::Task<ApiReturnValue<std::vector<LaporanMarginBarangModel>>>
    getLaporanMarginBarang(RequestLaporanMarginBarangModel request) override;
    QCoro::Task<ApiReturnValue<std::vector<LaporanPersediaanModel>>>
    getLaporanPersediaan(LaporanPersediaanRequestModel request) override;
    QCoro::Task<ApiReturnValue<std::vector<LaporanBestSellerModel>>>
    getLaporanBestSeller(RequestLaporanBestSellerModel request) override;
    QCoro::Task<ApiReturnValue<std::vector<LaporanTambahStockModel>>>
    getLaporanTambahStock(LaporanRequestDateModel request) override;
    QCoro::Task<ApiReturnValue<std::vector<LaporanTambahBarangModel>>>
    getLaporanTambahBarang(LaporanRequestDateModel request) override;
    // The three stock movement reports below return one record type, so callers can handle their
    // results with the same code.
    QCoro::Task<ApiReturnValue<std::vector<LaporanGabunganStockingModel>>>
    getLaporanWasteBarang(LaporanRequestDateModel request) override;
    QCoro::Task<ApiReturnValue<std::vector<LaporanGabunganStockingModel>>>
    getLaporanAmbilBarang(LaporanRequestDateModel request) override;
    QCoro::Task<ApiReturnValue<std::vector<LaporanGabunganStockingModel>>>
    getLaporanMutasi(LaporanRequestDateModel request) override;

private:
    // GET `path` with `query`; expects 200 and a bare array of `Record`, decoded on a worker.
    template <class Record>
    QCoro::Task<ApiReturnValue<std::vector<Record>>> fetch(QString path, QueryParams query,
                                                           QString failureMessage) const
    {
        // The parameters are held by value in the coroutine frame, so they survive the suspension
        // after the caller's arguments are gone. Path and query are needed once and can be moved;
        // the message is used again below.
        const HttpResponse response = co_await m_client.get(std::move(path), std::move(query));
        // The status is checked before decoding, so the body is read as a list of records only
        // after this call returns.
        service::expectStatus(response, 200, failureMessage);
        // `response` is a local of the coroutine and therefore keeps the body alive while this
        // await is suspended.
        std::vector<Record> records = co_await service::decodeList<Record>(response.body, failureMessage);
        // Reached only when both steps above have returned normally; the second member is left
        // empty on this path.
        co_return ApiReturnValue<std::vector<Record>>{std::move(records), std::nullopt};
    }

    // fetch() is const, so get() has to be callable on a const client.
    HttpClient m_client;
};
