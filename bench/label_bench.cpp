// 5,000 shelf labels on 3 x 7 sheets, from the job to the bytes of the PDF file (the part that
// runs on the worker): a different item on every label, each barcode encoded and drawn as bars.
// Aim: within 1 s in a Release build.
#include "domain/label/label_document.h"

#include <benchmark/benchmark.h>

namespace
{

std::vector<LabelItem> items(int count)
{
    std::vector<LabelItem> list;
    list.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Alternately a Code 128 code with a digit run in set C and a 13-digit code.
        const QString code = i % 2 ? QStringLiteral("BRG%1").arg(i, 6, 10, QLatin1Char('0'))
                                   : QStringLiteral("899%1").arg(i, 10, 10, QLatin1Char('0'));
        list.push_back(
            {QStringLiteral("BARANG NOMOR %1 UKURAN SEDANG KEMASAN ISI ULANG").arg(i), 1500 + i, code, 1});
    }
    return list;
}

void labels(benchmark::State &state)
{
    const std::vector<LabelItem> list = items(int(state.range(0)));
    const DocumentFonts fonts = DocumentFonts::shipped();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray file =
            LabelDocument(LabelJob(LabelSheetLayout::common()[0], 1, list), fonts).write();
        bytes = file.size();
        benchmark::DoNotOptimize(file.constData());
    }
    state.counters["fileMB"] = double(bytes) / (1024 * 1024);
}

} // namespace

BENCHMARK(labels)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
