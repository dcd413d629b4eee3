#pragma once

#include "domain/models/kategori_model.h"
#include "domain/models/laporan_persediaan_request_model.h"
#include "pages/laporan/report_page.h"
#include "widgets/custom_dropdown.h"

class QRadioButton;

// The orders the server can sort the stock on hand in; each is sent by its name.
enum class PersediaanFilterBy { nama_barang, kode_barang, barcode };

// "Laporan Persediaan Barang": the stock on hand of one sub-category today, sorted by name, code
// or barcode. No period: the sub-category is what must be chosen.
class PersediaanScreen : public ReportPage
{
    Q_OBJECT
public:
    explicit PersediaanScreen(QWidget *parent = nullptr);

    CustomDropdown<KategoriModel> *subKategori() const { return m_subKategori; }
    QRadioButton *radio(PersediaanFilterBy order) const;
    // Only with a sub-category chosen.
    LaporanPersediaanRequestModel request() const;

protected:
    bool filtersReady() override;
    QCoro::Task<std::optional<ReportDocument>> fetchReport(ReportPeriod period) override;

private:
    PersediaanFilterBy m_order = PersediaanFilterBy::nama_barang;
    CustomDropdown<KategoriModel> *m_subKategori;
    std::vector<std::pair<PersediaanFilterBy, QRadioButton *>> m_radios;
};
