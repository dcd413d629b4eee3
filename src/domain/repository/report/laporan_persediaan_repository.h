/*
 * Declares the report queries as awaitable tasks, each yielding a vector of records. Apart from
 * getListFaktur, a call receives its filters as one request model by value, so an implementation
 * can keep its own copy across a suspension. Some calls share a request type and some also share a
 * result type, so the compiler will not always notice when one is called in place of another.
 */
#pragma once

#include "domain/client/api_return_value.h"
#include "domain/models/laporan_best_seller_model.h"
#include "domain/models/laporan_faktur_model.h"
#include "domain/models/laporan_gabungan_stocking_model.h"
#include "domain/models/laporan_margin_barang_model.h"
#include "domain/models/laporan_margin_per_faktur_model.h"
#include "domain/models/laporan_penjualan_kasir_model.h"
#include "domain/models/laporan_persediaan_model.h"
#include "domain/models/laporan_persediaan_request_model.h"
#include "domain/models/laporan_promo_response_model.h"
#include "domain/models/laporan_request_date_model.h"
#include "domain/models/laporan_request_laporan_best_seller_model.h"
#include "domain/models/laporan_request_laporan_margin_barang_model.h"
#include "domain/models/laporan_request_laporan_margin_per_faktur_model.h"
#include "domain/models/laporan_request_laporan_penjualan_kasir_model.h"
#include "domain/models/laporan_request_laporan_promo_model.h"
#include "domain/models/laporan_request_laporan_sales_item_model.h"
#include "domain/models/laporan_sales_item_model.h"
#include "domain/models/laporan_sales_item_model_detail.h"
#include "domain/models/laporan_sales_model.h"
#include "domain/models/laporan_sales_request_model.h"
#include "domain/models/laporan_tambah_barang_model.h"
#include "domain/models/laporan_tambah_stock_model.h"

#include <QCoroTask>
#include <vector>

// The report calls of the back-office server: each one GET with the request's filters as the
// query string, answered by a bare array of result records.
class LaporanPersediaanRepository
{
public:
    // Virtual so that destroying an implementation through a pointer to this interface also runs
    // the implementation's own destructor.
    virtual ~LaporanPersediaanRepository() = default;

    // The one report without a request model: a caller has no way to narrow this list through the
    // interface.
    virtual QCoro::Task<ApiReturnValue<std::vector<FakturModel>>> getListFaktur() = 0;
    virtual QCoro::Task<ApiReturnValue<std::vector<LaporanSalesModel>>>
    getLaporanSales(LaporanSalesRequestModel request) = 0;
    // Takes the same request as getLaporanSalesItemRekap but yields another record type, so one
    // set of filters can serve both while their results cannot be mixed up.
    virtual QCoro::Task<ApiReturnValue<std::vector<LaporanSalesItemModelDetail>>>
    getLaporanSalesItemDetail(RequestLaporanSalesItemModel request) = 0;
    virtual QCoro::Task<ApiReturnValue<std::vector<LaporanSalesItemModel>>>
    getLaporanSalesItemRekap(RequestLaporanSalesItemModel request) = 0;
    virtual QCoro::Task<ApiReturnValue<std::vector<LaporanPenjualanKasirModel>>>
    getLaporanPendapatanKasir(RequestLaporanPenjualanKasirModel request) = 0;
    virtual QCoro::Task<ApiReturnValue<std::vector<LaporanPromoResponseModel>>>
    getListPromo(RequestLaporanPromoModel request) = 0;
    virtual QCoro::Task<ApiReturnValue<std::vector<LaporanMarginPerFakturModel>>>
    getLaporanMarginFaktur(RequestLaporanMarginPerFakturModel request) = 0;
    virtual QCoro::Task<ApiReturnValue<std::vector<LaporanMarginBarangModel>>>
    getLaporanMarginBarang(RequestLaporanMarginBarangModel request) = 0;
    virtual QCoro::Task<ApiReturnValue<std::vector<LaporanPersediaanModel>>>
    getLaporanPersediaan(LaporanPersediaanRequestModel request) = 0;
    virtual QCoro::Task<ApiReturnValue<std::vector<LaporanBestSellerModel>>>
    getLaporanBestSeller(RequestLaporanBestSellerModel request) = 0;
    // This call and the four below it take the same LaporanRequestDateModel, so one value can be
    // built once and passed to each of them.
    virtual QCoro::Task<ApiReturnValue<std::vector<LaporanTambahStockModel>>>
    getLaporanTambahStock(LaporanRequestDateModel request) = 0;
    virtual QCoro::Task<ApiReturnValue<std::vector<LaporanTambahBarangModel>>>
    getLaporanTambahBarang(LaporanRequestDateModel request) = 0;
    // getLaporanWasteBarang, getLaporanAmbilBarang and getLaporanMutasi yield the same record
    // type. Nothing in the type of a returned vector tells which report it came from, so the
    // caller must keep track of that.
    virtual QCoro::Task<ApiReturnValue<std::vector<LaporanGabunganStockingModel>>>
    getLaporanWasteBarang(LaporanRequestDateModel request) = 0;
    virtual QCoro::Task<ApiReturnValue<std::vector<LaporanGabunganStockingModel>>>
    getLaporanAmbilBarang(LaporanRequestDateModel request) = 0;
    virtual QCoro::Task<ApiReturnValue<std::vector<LaporanGabunganStockingModel>>>
    getLaporanMutasi(LaporanRequestDateModel request) = 0;
};
