// One best-seller-like table on A4 portrait, its header row repeated on every page, from the
// content blocks to the bytes of the PDF file (the part that runs on the worker, including the
// copy of the blocks it receives).
// Aims: 10,000 rows (about 250 pages) within 0.4 s; peak memory that grows with the file only.
// peakMB is the process's high-water mark: run one case per process to read it for that case.
#include "domain/services/pdf/generate_pdf.h"
#include "utility/helper.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace
{

PdfContent bestSellerTable(int rowCount)
{
    constexpr auto left = TextAlign::left;
    constexpr auto right = TextAlign::right;
    TextTable table;
    table.headers = {"No",        "Kode",     "Nama Barang", "Stock",    "Hrg.Beli",
                     "Sub Total", "Qty Jual", "Hrg Jual",    "Sub Total"};
    table.flex = {1, 2, 3, 2, 2, 2, 2, 2, 2};
    table.alignments = {left, left, left, right, right, right, right, right, right};
    table.rows.reserve(rowCount);
    for (qint64 i = 0; i < rowCount; ++i) {
        const qint64 stock = i % 500, sold = i % 70;
        table.rows.push_back({QString::number(i + 1),
                              QStringLiteral("899%1").arg(i, 10, 10, QLatin1Char('0')),
                              QStringLiteral("BARANG NOMOR %1 UKURAN SEDANG").arg(i), QString::number(stock),
                              formatNumber(1000 + i), formatNumber((1000 + i) * stock), formatNumber(sold),
                              formatNumber(1500 + i), formatNumber((1500 + i) * sold)});
    }
    return {table};
}

double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

void pdfTable(benchmark::State &state)
{
    const PdfContent content = bestSellerTable(int(state.range(0)));
    const DocumentFonts fonts = DocumentFonts::shipped();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray file =
            GeneratePDF(QStringLiteral("best-seller"), content, false, fonts).generatePDF();
        bytes = file.size();
        benchmark::DoNotOptimize(file.constData());
    }
    state.counters["fileMB"] = double(bytes) / (1024 * 1024);
    state.counters["peakMB"] = peakMegabytes();
}

} // namespace

BENCHMARK(pdfTable)->Name("pdfTable")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
