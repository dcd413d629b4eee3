// The cost one counted scan adds while a count of 500 or 5,000 lines runs.
// - scanOnWindowThread: what the window's thread does for a scan: the holder adds the quantity to
//   the line (the worst case, the last one) and hands one journal entry to the writer.
//   Aim: at most 5 ms at 5,000 lines.
// - scanOnDisk: the same scan until its journal entry is on disk (one append and a sync, done by
//   the writer thread while the window goes on).
// - compactAtFinish: the journal rewritten whole, once, when "Simpan" is confirmed.
#include "domain/services/transaction/counted_lines_file.h"
#include "provider/stock_opname_provider.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

const QString number = QStringLiteral("SO20240105-001");

DetailBarang line(int i)
{
    return {QStringLiteral("899%1").arg(100000 + i),
            12500,
            QStringLiteral("PCS"),
            QStringLiteral("BRG%1").arg(i),
            QStringLiteral("BARANG CONTOH NOMOR %1").arg(i),
            i % 500,
            i % 7,
            i % 7 - i % 500,
            QStringLiteral("10:11:12.123"),
            number,
            QStringLiteral("TOKO")};
}

std::vector<DetailBarang> lines(int count)
{
    std::vector<DetailBarang> all;
    all.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        all.push_back(line(i));
    return all;
}

// A holder with a running count of `count` lines.
void startCount(StockOpnameProvider &counts, int count)
{
    StockOpnameModel model;
    model.noStockOpname = number;
    model.location = QStringLiteral("TOKO");
    model.detailBarang = lines(count);
    counts.initModel(std::move(model));
    counts.waitForBackup();
}

DetailBarang oneMore(int count)
{
    DetailBarang scan = line(count - 1);
    scan.quantity = 1;
    return scan;
}

void scanOnWindowThread(benchmark::State &state)
{
    const int count = int(state.range(0));
    StockOpnameProvider counts;
    startCount(counts, count);
    const DetailBarang scan = oneMore(count);
    for (auto _ : state) {
        benchmark::DoNotOptimize(counts.addItemsAutomatic(scan));
        state.PauseTiming();
        counts.waitForBackup();
        state.ResumeTiming();
    }
}
BENCHMARK(scanOnWindowThread)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void scanOnDisk(benchmark::State &state)
{
    const int count = int(state.range(0));
    StockOpnameProvider counts;
    startCount(counts, count);
    const DetailBarang scan = oneMore(count);
    for (auto _ : state) {
        benchmark::DoNotOptimize(counts.addItemsAutomatic(scan));
        counts.waitForBackup();
    }
}
BENCHMARK(scanOnDisk)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void compactAtFinish(benchmark::State &state)
{
    const std::vector<DetailBarang> counted = lines(int(state.range(0)));
    CountedLinesFile file;
    for (auto _ : state) {
        file.begin(number, counted);
        file.waitWritten();
    }
    file.discard(number);
}
BENCHMARK(compactAtFinish)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
