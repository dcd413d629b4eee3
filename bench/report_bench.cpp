// The detailed sales-by-item report from the bytes of the server's reply to the bytes of the PDF
// file: decoding the records, building the blocks and laying them out, as one print does.
// Aim: 20,000 sales lines (200 items of 100 sales) within 1 s. The same records exported as a
// workbook, from the reply to the written .xlsx file, for comparison.
//
// A year of the demo shop (about 274 sales lines a day, 1 to 6 lines an invoice): the gross margin
// per invoice from the bytes of the reply to the PDF bytes, as the print step runs it with its
// progress, with the time of each stage in its counters (aim: 3 s in Release with the fetch,
// 250 MB peak; run it alone to read peakMB), and the sales by invoice of two weeks and of a year,
// whose `pages` counter is the document's page count.
#include "domain/services/pdf/generate_pdf.h"
#include "domain/services/pdf/layout_progress.h"
#include "domain/services/service_support.h"
#include "domain/services/sheet/sheet_writer.h"
#include "pages/laporan/laporan_detail_penjualan_barang.h"
#include "pages/laporan/laporan_margin_per_faktur.h"
#include "pages/laporan/laporan_penjualan_faktur.h"

#include <QElapsedTimer>
#include <QFile>

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>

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

double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// CPU time of the calling thread, in milliseconds: on a busy machine it still tells what a stage
// costs, where the wall clock also counts the other programs' turns.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

// The demo shop's sales of `days` days: invoices of 1 to 6 lines, 274 lines a day.
struct DemoSales {
    explicit DemoSales(int days)
    {
        quint32 seed = 12345;
        auto next = [&seed](int below) {
            seed = seed * 1664525u + 1013904223u;
            return int((seed >> 8) % quint32(below));
        };
        const QDate first(2026, 1, 1);
        for (int d = 0; d < days; ++d) {
            const QDate day = first.addDays(d);
            const QString date = day.toString(Qt::ISODate);
            int left = 274;
            for (int sequence = 1; left > 0; ++sequence) {
                const int count = std::min(left, 1 + next(6));
                left -= count;
                const QString number = QStringLiteral("FJ%1-%2")
                                           .arg(day.toString(QStringLiteral("yyyyMMdd")))
                                           .arg(sequence, 4, 10, QLatin1Char('0'));
                LaporanMarginPerFakturModel invoice{number, date, next(4) == 0 ? 500 : 0, {}};
                nlohmann::json lines = nlohmann::json::array();
                qint64 total = 0;
                for (int l = 0; l < count; ++l) {
                    const int item = next(5000);
                    const qint64 qty = 1 + next(3), cost = 1000 + item * 37, price = cost + cost / 5;
                    invoice.detailBarang.push_back(
                        {QStringLiteral("BRG%1").arg(item, 5, 10, QLatin1Char('0')),
                         QStringLiteral("BARANG NOMOR %1 UKURAN SEDANG").arg(item), qty, cost, cost * qty,
                         price * qty, (price - cost) * qty});
                    const auto &line = invoice.detailBarang.back();
                    lines.push_back({{"barcode", "899" + std::to_string(1000000 + item)},
                                     {"kode_barang", line.kodeBarang.toStdString()},
                                     {"nama_barang", line.namaBarang.toStdString()},
                                     {"qty", line.qty},
                                     {"harga_beli", line.hargaBeli},
                                     {"modal", line.modal},
                                     {"harga_jual", line.hargaJual},
                                     {"margin", line.margin}});
                    total += price * qty;
                }
                sales.push_back(
                    {number, date, QStringLiteral("07-03 10:%1").arg(sequence % 60, 2, 10, QLatin1Char('0')),
                     QStringLiteral("kasir%1").arg(1 + next(3)), total, total, invoice.discount, 0});
                marginReply.push_back({{"no_transaksi", number.toStdString()},
                                       {"tanggal", date.toStdString()},
                                       {"discount", invoice.discount},
                                       {"margin_disc", 0},
                                       {"detail_barang", std::move(lines)}});
                margins.push_back(std::move(invoice));
            }
        }
    }
    std::vector<LaporanMarginPerFakturModel> margins;
    nlohmann::json marginReply = nlohmann::json::array();
    std::vector<LaporanSalesModel> sales;
};

void reportMarginPerInvoiceYear(benchmark::State &state)
{
    const QByteArray reply = QByteArray::fromStdString(DemoSales(365).marginReply.dump());
    const DocumentFonts fonts = DocumentFonts::shipped();
    int pages = 0;
    qint64 decodeMs = 0, buildMs = 0, layoutMs = 0;
    double decodeCpuMs = 0, buildCpuMs = 0, layoutCpuMs = 0;
    for (auto _ : state) {
        QElapsedTimer stage;
        stage.start();
        const double started = threadCpuMs();
        const auto records = service::readList<LaporanMarginPerFakturModel>(reply);
        if (!records) {
            state.SkipWithError("the reply could not be read");
            break;
        }
        decodeMs = stage.restart();
        const double decoded = threadCpuMs();
        decodeCpuMs = decoded - started;
        PdfContent content =
            LaporanMarginPerFaktur::build(*records, QStringLiteral("01-01-2026 s/d 31-12-2026"), 2);
        buildMs = stage.restart();
        const double built = threadCpuMs();
        buildCpuMs = built - decoded;
        LayoutProgress progress;
        const QByteArray file = GeneratePDF(LaporanMarginPerFaktur::name, std::move(content), false, fonts)
                                    .generatePDF(&progress);
        layoutMs = stage.elapsed();
        layoutCpuMs = threadCpuMs() - built;
        pages = int(file.count("/Type /Page /Parent"));
        benchmark::DoNotOptimize(file.constData());
    }
    state.counters["replyMB"] = double(reply.size()) / (1024 * 1024);
    state.counters["decodeMs"] = double(decodeMs);
    state.counters["buildMs"] = double(buildMs);
    state.counters["layoutAndWriteMs"] = double(layoutMs);
    // The writing thread's own CPU time per stage; the page count runs beside it on another.
    state.counters["decodeCpuMs"] = decodeCpuMs;
    state.counters["buildCpuMs"] = buildCpuMs;
    state.counters["layoutAndWriteCpuMs"] = layoutCpuMs;
    state.counters["pages"] = pages;
    state.counters["peakMB"] = peakMegabytes();
}

void reportSalesInvoicePages(benchmark::State &state)
{
    const DemoSales period(int(state.range(0)));
    const DocumentFonts fonts = DocumentFonts::shipped();
    int pages = 0;
    for (auto _ : state) {
        const PdfContent content = LaporanPenjualanFaktur::build(period.sales, QStringLiteral("periode"), 2);
        LayoutProgress progress;
        const QByteArray file =
            GeneratePDF(LaporanPenjualanFaktur::name, content, false, fonts).generatePDF(&progress);
        pages = int(file.count("/Type /Page /Parent"));
        benchmark::DoNotOptimize(file.constData());
    }
    state.counters["pages"] = pages;
    state.counters["invoices"] = double(period.sales.size());
}

} // namespace

BENCHMARK(reportMarginPerInvoiceYear)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(reportSalesInvoicePages)->Arg(14)->Arg(365)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(reportSalesItemDetail)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(reportSalesItemDetailSheet)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
