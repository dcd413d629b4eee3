#pragma once

#include "domain/models/barang_model.h"
#include "domain/models/kategori_model.h"
#include "domain/models/laporan_request_laporan_sales_item_model.h"
#include "pages/laporan/report_page.h"
#include "widgets/custom_dropdown.h"

#include <QSet>

// "Laporan Penjualan - Barang": the sales of one item, of one sub-category or of all, in detail
// ("DETAIL") or summed per group ("REKAP").
class PenjualanBarangScreen : public ReportPage
{
    Q_OBJECT
public:
    explicit PenjualanBarangScreen(QWidget *parent = nullptr);

    CustomDropdown<KategoriModel> *subKategori() const { return m_subKategori; }
    CustomDropdown<BarangModel> *barang() const { return m_barang; }
    CustomDropdown<QString> *jenisLaporan() const { return m_jenisLaporan; }

    RequestLaporanSalesItemModel request(const ReportPeriod &period) const;

protected:
    QCoro::Task<std::optional<ReportDocument>> fetchReport(ReportPeriod period) override;

private:
    // Reloads the items, then keeps the sub-category, forgets the chosen item and lists anew.
    static QCoro::Task<void> takeItems(QPointer<PenjualanBarangScreen> self,
                                       std::optional<KategoriModel> sub);
    // A fresh "Barang" drop-down over the items of the chosen category and of every level below
    // it, nothing chosen.
    void showItems();

    std::vector<BarangModel> m_items;
    std::optional<KategoriModel> m_sub;
    QSet<QString> m_subCodes; // of m_sub and every category below it
    std::optional<BarangModel> m_item;
    QString m_type = QStringLiteral("DETAIL");
    CustomDropdown<KategoriModel> *m_subKategori;
    CustomDropdown<BarangModel> *m_barang = nullptr;
    CustomDropdown<QString> *m_jenisLaporan;
};
