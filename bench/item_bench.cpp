// Items at shop size: 50,000 and 100,000 generated items through decoding the "item" reply,
// filling the item table model, and filtering the loaded list for one search keystroke; and the
// whole road from the reply's bytes to the first keystroke, with the process's peak memory.
// Aims at 100,000 items: decode + fill within 0.5 s, one keystroke within 16 ms (one frame),
// peak memory under 250 MB.
#include "domain/models/barang_model.h"
#include "domain/services/service_support.h"
#include "pages/master/barang_table_model.h"

#include "widgets/record_table_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <map>
#include <sys/resource.h>

namespace
{

// The process's high-water mark of resident memory, in MB.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The reply of the first `count` items of the shop, as the server sends it.
QByteArray itemReply(int count)
{
    static std::map<int, QByteArray> replies;
    QByteArray &reply = replies[count];
    if (reply.isEmpty()) {
        // Written element by element, so no whole JSON tree inflates the measured peak memory.
        std::string text = "[";
        for (int i = 0; i < count; ++i) {
            const std::string number = std::to_string(100000 + i);
            const nlohmann::ordered_json item = {
                {"_id", "64f0c1a2b3c4d5e6f7" + number},
                {"kode_barang", number},
                {"barcode", "899" + number + "0017"},
                {"nama_barang", "BARANG CONTOH NOMOR " + number},
                {"kode_sub_kategori", "SUB" + std::to_string(i % 40)},
                {"kode_supplier", "SUP" + std::to_string(i % 300)},
                {"nama_supplier", "PT PEMASOK " + std::to_string(i % 300)},
                {"nama_sub_kategori", "SUB KATEGORI " + std::to_string(i % 40)},
                {"nama_satuan", "PIECES"},
                {"harga_beli", 1000 + i * 7 % 90000},
                {"qty", i % 500},
                {"harga_jual", 1500 + i * 7 % 90000},
                {"disc_jual", i % 3 == 0 ? nlohmann::ordered_json(10) : nlohmann::ordered_json("12.5")},
                {"disc_rp", 150},
                {"harga_disc", 1350 + i * 7 % 90000},
                {"kode_satuan", "PCS"},
                {"gambar", i % 10 == 0 ? "C:/foto/barang-" + number + ".png" : "-"}};
            if (i > 0) text += ',';
            text += item.dump();
        }
        text += "]";
        reply = QByteArray(text.data(), qsizetype(text.size()));
    }
    return reply;
}

void decodeReply(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QByteArray reply = itemReply(count);
    for (auto _ : state) {
        auto items = service::readList<BarangModel>(reply);
        if (!items || items->size() != size_t(count)) state.SkipWithError("the reply did not decode");
        benchmark::DoNotOptimize(items);
    }
    state.counters["bytes"] = double(reply.size());
}
BENCHMARK(decodeReply)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

const std::vector<BarangModel> &decodedItems()
{
    static const std::vector<BarangModel> items = *service::readList<BarangModel>(itemReply(50000));
    return items;
}

// The whole road the item page takes: the reply's bytes decoded into records, the table model
// filled (search texts included) and shown in its view, then the first search keystroke. The
// counters split the time; peakMB is the process's high-water mark after the run (run one size
// per process, --benchmark_filter=wholeRoad/100000, to read it for that size alone).
void wholeRoad(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QByteArray reply = itemReply(count);
    double decodeMs = 0;
    double fillMs = 0;
    double keystrokeMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        std::optional<std::vector<BarangModel>> items = service::readList<BarangModel>(reply);
        if (!items || items->size() != size_t(count)) state.SkipWithError("the reply did not decode");
        decodeMs += double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        BarangTableModel model(QSize(40, 40));
        model.setRecords(std::move(*items));
        RecordTableView view;
        view.resize(1200, 600);
        view.setModel(&model);
        view.show();
        view.grab();
        fillMs += double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        model.setQuery(QStringLiteral("B"));
        view.grab();
        keystrokeMs += double(clock.nsecsElapsed()) / 1e6;
    }
    const double runs = double(state.iterations());
    state.counters["decodeMs"] = decodeMs / runs;
    state.counters["fillMs"] = fillMs / runs;
    state.counters["firstKeystrokeMs"] = keystrokeMs / runs;
    state.counters["peakMB"] = peakMegabytes();
}
BENCHMARK(wholeRoad)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The page hands the state holder's list to the table model (a copy, as the page does).
void fillTableModel(benchmark::State &state)
{
    const std::vector<BarangModel> &items = decodedItems();
    BarangTableModel model(QSize(40, 40));
    for (auto _ : state) {
        model.setRecords(items);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(fillTableModel)->Unit(benchmark::kMillisecond);

// One keystroke: the query grows by one character and the rows are filtered again. The cases run
// from a query matching every item to one matching a single item.
void filterKeystroke(benchmark::State &state, QString query)
{
    BarangTableModel model(QSize(40, 40));
    model.setRecords(decodedItems());
    for (auto _ : state) {
        state.PauseTiming();
        model.setQuery(query.chopped(1));
        state.ResumeTiming();
        model.setQuery(query);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK_CAPTURE(filterKeystroke, firstLetter, QStringLiteral("B"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filterKeystroke, supplier, QStringLiteral("SUP12"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filterKeystroke, oneItem, QStringLiteral("NOMOR 123456"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filterKeystroke, noItem, QStringLiteral("TIDAK ADA"))->Unit(benchmark::kMillisecond);

// The same keystroke with the model shown in the table view, which fits its columns to the new rows.
void filterKeystrokeInView(benchmark::State &state, QString query)
{
    BarangTableModel model(QSize(40, 40));
    model.setRecords(decodedItems());
    RecordTableView view;
    view.resize(1200, 600);
    view.setModel(&model);
    view.show();
    for (auto _ : state) {
        state.PauseTiming();
        model.setQuery(query.chopped(1));
        state.ResumeTiming();
        model.setQuery(query);
        view.grab(); // paint the shown rows once
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK_CAPTURE(filterKeystrokeInView, firstLetter, QStringLiteral("B"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filterKeystrokeInView, supplier, QStringLiteral("SUP12"))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv); // pictures and icons need a GUI application
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
