// One counted scan late in a long count: the counted lines are written to disk after every item
// (write aside, sync, rename), so the save grows with the count.
// Aim: a scan in a count of 5,000 lines is saved within 50 ms of CPU time; the sync to disk comes
// on top. Keys typed meanwhile wait in the event queue, so a slow save delays scans, never loses them.
#include "domain/services/transaction/counted_lines_file.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

std::vector<DetailBarang> lines(int count)
{
    std::vector<DetailBarang> all;
    all.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        all.push_back({QStringLiteral("899%1").arg(100000 + i), 12500, QStringLiteral("PCS"),
                       QStringLiteral("BRG%1").arg(i), QStringLiteral("BARANG CONTOH NOMOR %1").arg(i),
                       i % 500, i % 7, i % 7 - i % 500, QStringLiteral("10:11:12.123"),
                       QStringLiteral("SO20240105-001"), QStringLiteral("TOKO")});
    return all;
}

void saveCountedLines(benchmark::State &state)
{
    const std::vector<DetailBarang> counted = lines(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CountedLinesFile::save(QStringLiteral("SO20240105-001"), counted));
    CountedLinesFile::remove(QStringLiteral("SO20240105-001"));
}
BENCHMARK(saveCountedLines)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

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
