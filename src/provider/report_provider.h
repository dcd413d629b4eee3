/*
 * Holds report records between the server and the pages that show them. A page awaits a request
 * method and, on true, reads the matching list through its accessor; other listeners learn of it
 * from changed(). Apart from the shared list the reports are independent, so a new sales report
 * leaves the margin records as they were. initUtility has to run before the requests, since
 * without the UtilityProvider they raise no overlay and show no service or HTTP failure.
 */
#pragma once

#include "domain/repository/report/laporan_persediaan_repository.h"
#include "provider/utility_provider.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <vector>

// A forward declaration is enough, because the class is named here only in the member pointer that
// fetchInto takes.
class LaporanPersediaanService;

// The last records of every report, one list per kind of record, and the report requests. Each
// request raises the loading overlay; on an answer (an empty one included) it replaces its list
// as a whole, notifies and answers true; on a failure, which has been shown, it keeps the list and
// answers false. The three damaged-goods reports share one list.
class ReportProvider : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Called once at start.
    void initUtility(UtilityProvider *utility) { m_utility = utility; }

    // The invoice numbers in server order, an empty list on a failure; keeps nothing.
    QCoro::Task<std::vector<FakturModel>> getDropdownFaktur();

    QCoro::Task<bool> getLaporanSales(LaporanSalesRequestModel request);
    // Takes the same request type as the next method but fills a separate list, so both results
    // can be held at once.
    QCoro::Task<bool> getLaporanSalesItemDetail(RequestLaporanSalesItemModel request);
    QCoro::Task<bool> getLaporanSalesItemRekap(RequestLaporanSalesItemModel request);
    QCoro::Task<bool> getLaporanPendapatanKasir(RequestLaporanPenjualanKasirModel request);
    QCoro::Task<bool> getLaporanPromo(RequestLaporanPromoModel request);
    QCoro::Task<bool> getLaporanMarginFaktur(RequestLaporanMarginPerFakturModel request);
    QCoro::Task<bool> getLaporanMarginBarang(RequestLaporanMarginBarangModel request);
    QCoro::Task<bool> getLaporanPersediaan(LaporanPersediaanRequestModel request);
    QCoro::Task<bool> getLaporanBestSeller(RequestLaporanBestSellerModel request);
    QCoro::Task<bool> getLaporanTambahStock(LaporanRequestDateModel request);
    QCoro::Task<bool> getLaporanTambahBarang(LaporanRequestDateModel request);
    // Fills laporanGabunganStocking(), as do the next two; a success of one replaces the records
    // of another.
    QCoro::Task<bool> getLaporanWasteBarang(LaporanRequestDateModel request);
    QCoro::Task<bool> getLaporanTakeItem(LaporanRequestDateModel request);
    QCoro::Task<bool> getLaporanMutasiStock(LaporanRequestDateModel request);

    // The accessors give references into the provider, not copies. The next success replaces the
    // elements of its list, so do not keep an iterator or element reference across a request.
    const std::vector<LaporanSalesModel> &laporanSales() const { return m_laporanSales; }
    const std::vector<LaporanSalesItemModelDetail> &laporanSalesItemDetail() const
    {
        return m_laporanSalesItemDetail;
    }
    const std::vector<LaporanSalesItemModel> &laporanSalesItem() const { return m_laporanSalesItem; }
    // Filled by getLaporanPendapatanKasir.
    const std::vector<LaporanPenjualanKasirModel> &laporanPenjualanKasir() const
    {
        return m_laporanPenjualanKasir;
    }
    const std::vector<LaporanPromoResponseModel> &laporanPromo() const { return m_laporanPromo; }
    const std::vector<LaporanMarginPerFakturModel> &laporanMarginPerFaktur() const
    {
        return m_laporanMarginPerFaktur;
    }
    const std::vector<LaporanMarginBarangModel> &laporanMarginBarang() const { return m_laporanMarginBarang; }
    const std::vector<LaporanPersediaanModel> &laporanPersediaan() const { return m_laporanPersediaan; }
    const std::vector<LaporanBestSellerModel> &laporanBestSeller() const { return m_laporanBestSeller; }
    const std::vector<LaporanTambahStockModel> &laporanTambahStock() const { return m_laporanTambahStock; }
    const std::vector<LaporanTambahBarangModel> &laporanTambahBarang() const { return m_laporanTambahBarang; }
    const std::vector<LaporanGabunganStockingModel> &laporanGabunganStocking() const
    {
        return m_laporanGabunganStocking;
    }

signals:
    void changed();

private:
    template <class Request, class Record>
    QCoro::Task<bool> fetchInto(
        std::vector<Record> *target,
        QCoro::Task<ApiReturnValue<std::vector<Record>>> (LaporanPersediaanService::*operation)(Request),
        Request request);

    // Turns null by itself when the UtilityProvider is destroyed, so a late answer does not reach
    // a dead object.
    QPointer<UtilityProvider> m_utility;
    std::vector<LaporanSalesModel> m_laporanSales;
    std::vector<LaporanSalesItemModelDetail> m_laporanSalesItemDetail;
    std::vector<LaporanSalesItemModel> m_laporanSalesItem;
    std::vector<LaporanPenjualanKasirModel> m_laporanPenjualanKasir;
    std::vector<LaporanPromoResponseModel> m_laporanPromo;
    std::vector<LaporanMarginPerFakturModel> m_laporanMarginPerFaktur;
    std::vector<LaporanMarginBarangModel> m_laporanMarginBarang;
    std::vector<LaporanPersediaanModel> m_laporanPersediaan;
    std::vector<LaporanBestSellerModel> m_laporanBestSeller;
    std::vector<LaporanTambahStockModel> m_laporanTambahStock;
    std::vector<LaporanTambahBarangModel> m_laporanTambahBarang;
    // Holds whichever of the three reports answered last; nothing here records which one that was.
    std::vector<LaporanGabunganStockingModel> m_laporanGabunganStocking;
};
