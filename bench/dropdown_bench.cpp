// A searchable drop-down at shop size: 50,000 entries with the item drop-down's text form
// ("barcode / name"), shown in an open menu. Measures the texts arriving once, and one search
// keystroke: the filter, the list view taking the new rows and the menu painting them.
// Aim: one keystroke within 16 ms (one frame), whichever way the query changes.
#include "platform/fonts.h"
#include "platform/screen_util.h"
#include "widgets/custom_dropdown.h"
#include "widgets/dropdown_menu.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace
{

constexpr int entryCount = 50000;

const std::vector<QString> &entries()
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> made;
        made.reserve(entryCount);
        for (int i = 0; i < entryCount; ++i) {
            const QString number = QString::number(100000 + i);
            made.push_back(QStringLiteral("899") + number + QStringLiteral("0017 / BARANG CONTOH NOMOR ") +
                           number);
        }
        return made;
    }();
    return texts;
}

// A window holding a drop-down with every entry, its menu open.
class OpenDropdown
{
public:
    OpenDropdown()
    {
        auto *layout = new QVBoxLayout(&m_window);
        m_dropdown = new CustomDropdown<QString>(QStringLiteral("Barang"));
        layout->addWidget(m_dropdown);
        layout->addStretch();
        m_window.resize(600, 500);
        m_window.show();
        m_dropdown->setData(entries());
        m_dropdown->openMenu();
    }

    DropdownMenu *menu() const { return m_dropdown->openedMenu(); }

private:
    QWidget m_window;
    CustomDropdown<QString> *m_dropdown = nullptr;
};

// The entries arrive: their texts and lower-case forms are made once.
void entriesArrive(benchmark::State &state)
{
    CustomDropdown<QString> dropdown(QStringLiteral("Barang"));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QString> copy = entries();
        state.ResumeTiming();
        dropdown.setData(std::move(copy));
    }
}
BENCHMARK(entriesArrive)->Unit(benchmark::kMillisecond);

// One keystroke in the open menu's search box: from `before` to `after`, then one paint.
void keystroke(benchmark::State &state, QString before, QString after)
{
    OpenDropdown open;
    DropdownMenu *menu = open.menu();
    if (!menu) {
        state.SkipWithError("the menu did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        menu->searchBox()->setText(before);
        state.ResumeTiming();
        menu->searchBox()->setText(after);
        benchmark::DoNotOptimize(menu->grab());
    }
    state.counters["rows"] = double(menu->visibleTexts().size());
}
// Typing narrows the rows already shown.
BENCHMARK_CAPTURE(keystroke, typeFirstDigit, QString(), QStringLiteral("8"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke, typeWord, QStringLiteral("nomor 1"), QStringLiteral("nomor 12"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke, scanLastDigit, QStringLiteral("899123456001"), QStringLiteral("8991234560017"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke, typeNoMatch, QStringLiteral("TIDAK AD"), QStringLiteral("TIDAK ADA"))
    ->Unit(benchmark::kMillisecond);
// Backspace widens the query, so every entry is tested again.
BENCHMARK_CAPTURE(keystroke, backspaceToAll, QStringLiteral("8"), QString())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke, backspaceWord, QStringLiteral("nomor 12"), QStringLiteral("nomor 1"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke, backspaceFromOne, QStringLiteral("8991234560017"),
                  QStringLiteral("899123456001"))
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Fonts::registerAll();
    ScreenUtil::setWindowSize(QSize(1366, 720));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
