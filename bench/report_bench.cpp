// The detailed sales-by-item report from the bytes of the server's reply to the bytes of the PDF
// file: decoding the records, building the blocks and laying them out, as one print does.
// Aim: 20,000 sales lines (200 items of 100 sales) within 1 s. The same records exported as a
// workbook, from the reply to the written .xlsx file, for comparison.
#include "domain/services/pdf/generate_pdf.h"
#include "domain/services/service_support.h"
#include "domain/services/sheet/sheet_writer.h"
#include "pages/laporan/laporan_detail_penjualan_barang.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

QByteArray salesReply(int lineCount)
{
    constexpr int salesPerItem = 100;
    nlohmann::json items = nlohmann::json::array();
    for (int line = 0; line < lineCount; ++line) {
        if (line % salesPerItem == 0)
            items.push_back({{"nama_barang", "BARANG NOMOR " + std::to_string(line / salesPerItem)},
                             {"kode_barang", "K" + std::to_string(line / salesPerItem)},
                             {"detail_faktur", nlohmann::json::array()}});
        const qint64 qty = 1 + line % 7;
        items.back()["detail_faktur"].push_back({{"no_transaksi", "PJ" + std::to_string(100000 + line)},
                                                 {"tanggal", "2023-07-03"},
                                                 {"kasir", "ANI"},
                                                 {"qty", qty},
                                                 {"harga_jual", 12500},
                                                 {"diskon", line % 3 * 500},
                                                 {"sub_total", qty * 12500 - line % 3 * 500}});
    }
    return QByteArray::fromStdString(items.dump());
}

void reportSalesItemDetail(benchmark::State &state)
{
    const QByteArray reply = salesReply(int(state.range(0)));
    const DocumentFonts fonts = DocumentFonts::shipped();
    for (auto _ : state) {
        const auto records = service::readList<LaporanSalesItemModelDetail>(reply);
        if (!records) {
            state.SkipWithError("the reply could not be read");
            break;
        }
        const PdfContent content =
            LaporanDetailPenjualanBarang::build(*records, QStringLiteral("01-07-2023 s/d 31-07-2023"), 2);
        const QByteArray file =
            GeneratePDF(LaporanDetailPenjualanBarang::name, content, false, fonts).generatePDF();
        benchmark::DoNotOptimize(file.constData());
    }
}

void reportSalesItemDetailSheet(benchmark::State &state)
{
    const QByteArray reply = salesReply(int(state.range(0)));
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("barang-penjualan-detail.xlsx"));
    for (auto _ : state) {
        const auto records = service::readList<LaporanSalesItemModelDetail>(reply);
        if (!records) {
            state.SkipWithError("the reply could not be read");
            break;
        }
        const ReportSheet sheet{LaporanDetailPenjualanBarang::title,
                                QStringLiteral("01-07-2023 s/d 31-07-2023"),
                                LaporanDetailPenjualanBarang::sheet(*records)};
        if (!SheetWriter::write(sheet, path)) {
            state.SkipWithError("the workbook could not be written");
            break;
        }
    }
}

} // namespace

BENCHMARK(reportSalesItemDetail)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(reportSalesItemDetailSheet)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
