/*
 * Fetches report records from the report service and keeps them for the pages. The report methods
 * only pair a service operation with the list it fills, while fetchInto does the waiting, storing
 * and notifying for them. Data runs from the request through callService into the list, and
 * changed() then tells the pages to read it. getDropdownFaktur stays outside this path: its
 * records go straight to the caller.
 */
#include "provider/report_provider.h"

#include "domain/services/report/laporan_persediaan_service.h"
#include "provider/service_call.h"

QCoro::Task<std::vector<FakturModel>> ReportProvider::getDropdownFaktur()
{
    // After the wait only this local answer is used, so no check that the provider still lives is
    // needed; the overlay ends when the answer is dropped on return.
    ServiceAnswer<std::vector<FakturModel>> answer =
        co_await callService(m_utility, &LaporanPersediaanService::getListFaktur);
    co_return answer.take().value_or(std::vector<FakturModel>{});
}

// Record is deduced from both the list and the operation, so pairing an operation with a list of
// another record type does not compile.
template <class Request, class Record>
QCoro::Task<bool> ReportProvider::fetchInto(
    std::vector<Record> *target,
    QCoro::Task<ApiReturnValue<std::vector<Record>>> (LaporanPersediaanService::*operation)(Request),
    Request request)
{
    QPointer<ReportProvider> self(this);
    ServiceAnswer<std::vector<Record>> answer =
        co_await callService(m_utility, operation, std::move(request));
    // self is tested before target is written, because target points into the provider and dies
    // with it. An answer without data also gives false and keeps the old list; returning drops the
    // answer, which ends its overlay.
    if (!self || !answer) co_return false;
    *target = *answer.take();
    // Ended before changed(), so pages react with the overlay of this wait already gone.
    answer.endLoading();
    emit changed();
    co_return true;
}

QCoro::Task<bool> ReportProvider::getLaporanSales(LaporanSalesRequestModel request)
{
    return fetchInto(&m_laporanSales, &LaporanPersediaanService::getLaporanSales, std::move(request));
}

QCoro::Task<bool> ReportProvider::getLaporanSalesItemDetail(RequestLaporanSalesItemModel request)
{
    return fetchInto(&m_laporanSalesItemDetail, &LaporanPersediaanService::getLaporanSalesItemDetail,
                     std::move(request));
}

QCoro::Task<bool> ReportProvider::getLaporanSalesItemRekap(RequestLaporanSalesItemModel request)
{
    return fetchInto(&m_laporanSalesItem, &LaporanPersediaanService::getLaporanSalesItemRekap,
                     std::move(request));
}

QCoro::Task<bool> ReportProvider::getLaporanPendapatanKasir(RequestLaporanPenjualanKasirModel request)
{
    return fetchInto(&m_laporanPenjualanKasir, &LaporanPersediaanService::getLaporanPendapatanKasir,
                     std::move(request));
}

QCoro::Task<bool> ReportProvider::getLaporanPromo(RequestLaporanPromoModel request)
{
    return fetchInto(&m_laporanPromo, &LaporanPersediaanService::getListPromo, std::move(request));
}

QCoro::Task<bool> ReportProvider::getLaporanMarginFaktur(RequestLaporanMarginPerFakturModel request)
{
    return fetchInto(&m_laporanMarginPerFaktur, &LaporanPersediaanService::getLaporanMarginFaktur,
                     std::move(request));
}

QCoro::Task<bool> ReportProvider::getLaporanMarginBarang(RequestLaporanMarginBarangModel request)
{
    return fetchInto(&m_laporanMarginBarang, &LaporanPersediaanService::getLaporanMarginBarang,
                     std::move(request));
}

QCoro::Task<bool> ReportProvider::getLaporanPersediaan(LaporanPersediaanRequestModel request)
{
    return fetchInto(&m_laporanPersediaan, &LaporanPersediaanService::getLaporanPersediaan,
                     std::move(request));
}

QCoro::Task<bool> ReportProvider::getLaporanBestSeller(RequestLaporanBestSellerModel request)
{
    return fetchInto(&m_laporanBestSeller, &LaporanPersediaanService::getLaporanBestSeller,
                     std::move(request));
}

QCoro::Task<bool> ReportProvider::getLaporanTambahStock(LaporanRequestDateModel request)
{
    return fetchInto(&m_laporanTambahStock, &LaporanPersediaanService::getLaporanTambahStock,
                     std::move(request));
}

QCoro::Task<bool> ReportProvider::getLaporanTambahBarang(LaporanRequestDateModel request)
{
    return fetchInto(&m_laporanTambahBarang, &LaporanPersediaanService::getLaporanTambahBarang,
                     std::move(request));
}

QCoro::Task<bool> ReportProvider::getLaporanWasteBarang(LaporanRequestDateModel request)
{
    // This and the next two methods fill the same list from the same request type, so the compiler
    // cannot catch a mixed-up operation here. The answer that arrives last stays.
    return fetchInto(&m_laporanGabunganStocking, &LaporanPersediaanService::getLaporanWasteBarang,
                     std::move(request));
}

QCoro::Task<bool> ReportProvider::getLaporanTakeItem(LaporanRequestDateModel request)
{
    return fetchInto(&m_laporanGabunganStocking, &LaporanPersediaanService::getLaporanAmbilBarang,
                     std::move(request));
}

QCoro::Task<bool> ReportProvider::getLaporanMutasiStock(LaporanRequestDateModel request)
{
    return fetchInto(&m_laporanGabunganStocking, &LaporanPersediaanService::getLaporanMutasi,
                     std::move(request));
}
