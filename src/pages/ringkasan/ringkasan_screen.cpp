/*
 * Builds the summary page and fills it from six calls that run side by side. reload() numbers the
 * load, marks every tile and chart as loading and starts the six coroutines. Each awaits its
 * answer from SummaryProvider, asks current() whether it is still wanted, writes its own widgets
 * and reports to partLoaded(), and the sixth report sets the time and emits loaded(). The widgets
 * have to exist before the first reload(), so the constructor ends with it. Clicks on tiles and
 * bars go through open() to SidebarProvider, which is told the page to show.
 */
#include "pages/ringkasan/ringkasan_screen.h"

#include "domain/services/report/shop_summary.h"
#include "pages/list_menu_lite.h"
#include "pages/page_slots.h"
#include "platform/platform.h"
#include "provider/promo_provider.h"
#include "provider/providers.h"
#include "provider/service_call.h"
#include "provider/sidebar_provider.h"
#include "provider/stock_opname_provider.h"
#include "provider/summary_provider.h"
#include "provider/transaction_provider.h"
#include "utility/amount_text.h"
#include "utility/constant.h"
#include "widgets/bar_chart.h"
#include "widgets/summary_tile.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

namespace
{

using Tile = RingkasanScreen::Tile;
using AmountText::count;
using AmountText::fullRupiah;
using AmountText::shortRupiah;

// The place of one tile in the grid. The title is UTF-8 text, which keeps the table constexpr;
// buildTiles() turns it into a QString.
struct TileSpec {
    Tile tile;
    const char *title;
    int row;
    int column;
    int columnSpan = 1;
};

// Fills two rows of five columns; the second has four tiles, so promosEnding spans columns 3 and
// 4. Each Tile value needs its row here: m_tiles is filled from this table alone, and a value left
// out would keep a null pointer that reload() calls into.
constexpr std::array<TileSpec, RingkasanScreen::tileCount> tileSpecs = {{
    {Tile::salesToday, "Penjualan Hari Ini", 0, 0},
    {Tile::invoicesToday, "Faktur Hari Ini", 0, 1},
    {Tile::marginToday, "Gross Margin Hari Ini", 0, 2},
    {Tile::outOfStock, "Stok Habis", 0, 3},
    {Tile::stockCount, "Stock Opname", 0, 4},
    {Tile::salesMonth, "Penjualan Bulan Ini", 1, 0},
    {Tile::invoicesMonth, "Faktur Bulan Ini", 1, 1},
    {Tile::marginMonth, "Gross Margin Bulan Ini", 1, 2},
    {Tile::promosEnding, "Promo Segera Berakhir", 1, 3, 2},
}};

QString invoices(qint64 number)
{
    return count(number) + QStringLiteral(" faktur");
}

// A figure beside the one of the period before: "↑ 12,5% · kemarin Rp 1,1 jt".
void showCompared(SummaryTile *tile, qint64 current, qint64 previous, const QString &before,
                  QString (*write)(qint64), QString (*writeBrief)(qint64))
{
    // The arrow follows the plain difference of the two numbers; equal figures, two zeros
    // included, get none.
    const SummaryTile::Trend trend = current > previous   ? SummaryTile::Trend::up
                                     : current < previous ? SummaryTile::Trend::down
                                                          : SummaryTile::Trend::none;
    // Two writers let the main figure be long and the earlier one brief. For 12 invoices after 10
    // the figure is invoices(12), which ends in " faktur", and the line below ends with "kemarin "
    // and count(10).
    tile->showFigure(write(current),
                     AmountText::change(current, previous) + QStringLiteral(" · ") + before + ' ' +
                         writeBrief(previous),
                     trend);
}

const QString yesterday = QStringLiteral("kemarin");
const QString lastMonth = QStringLiteral("bulan lalu");

} // namespace

RingkasanScreen::RingkasanScreen(QWidget *parent) : QWidget(parent), m_periods(Platform::clock().now().date())
{
    auto *heading = new QLabel(QStringLiteral("Ringkasan"));
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(Constant::title());
    m_updated = new QLabel;
    m_updated->setTextFormat(Qt::PlainText);
    m_updated->setFont(Constant::sansNormal());
    auto *top = new QHBoxLayout;
    top->addWidget(heading);
    top->addStretch();
    top->addWidget(m_updated);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(divider);
    layout->addWidget(buildTiles());
    // The stretch of 1 gives the charts the height that is left, while the tiles keep their own.
    layout->addWidget(buildCharts(), 1);

    // With this context F5 works only while the focus is on this page or a widget inside it, so it
    // does not take the key from the rest of the window.
    auto *refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, &RingkasanScreen::reload);
    // What changes the figures while the page is shown.
    connect(&Providers::get<TransactionProvider>(), &TransactionProvider::booked, this,
            &RingkasanScreen::reload);
    connect(&Providers::get<StockOpnameProvider>(), &StockOpnameProvider::countFinished, this,
            &RingkasanScreen::reload);
    connect(&Providers::get<PromoProvider>(), &PromoProvider::promosChanged, this, &RingkasanScreen::reload);
    // Has to stay last: it writes to the label, tiles and charts made above.
    reload();
}

QWidget *RingkasanScreen::buildTiles()
{
    auto *area = new QWidget;
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    for (const TileSpec &spec : tileSpecs) {
        auto *tile = new SummaryTile(QString::fromUtf8(spec.title));
        grid->addWidget(tile, spec.row, spec.column, 1, spec.columnSpan);
        // The enum value is the index, so tile() finds its widget whatever the order of tileSpecs.
        // The connections below go through tile() and therefore need this loop to have run.
        m_tiles[size_t(spec.tile)] = tile;
    }
    // Equal stretch keeps the columns alike in width. The 5 has to match the columns that
    // tileSpecs uses.
    for (int column = 0; column < 5; ++column)
        grid->setColumnStretch(column, 1);

    // The period as of the click: the page may stay open past midnight.
    using Period = DayRange (SummaryPeriods::*)() const;
    // The period is passed as a member function and called on m_periods only at the click. It then
    // gives the days of the latest reload(), the same ones the tile's figure was made for, and not
    // those of the moment the page was built.
    const auto opens = [this](Tile tile, PageSlot slot, Period period) {
        connect(this->tile(tile), &SummaryTile::activated, this, [this, slot, period] {
            open(slot, period ? std::optional<DayRange>((m_periods.*period)()) : std::nullopt);
        });
    };
    opens(Tile::salesToday, PageSlot::penjualanFaktur, &SummaryPeriods::day);
    opens(Tile::invoicesToday, PageSlot::penjualanFaktur, &SummaryPeriods::day);
    opens(Tile::marginToday, PageSlot::marginPerFaktur, &SummaryPeriods::day);
    opens(Tile::salesMonth, PageSlot::penjualanFaktur, &SummaryPeriods::month);
    opens(Tile::invoicesMonth, PageSlot::penjualanFaktur, &SummaryPeriods::month);
    opens(Tile::marginMonth, PageSlot::marginPerFaktur, &SummaryPeriods::month);
    // These three open their page without a period: the null pointer becomes an empty optional,
    // and open() then only selects the page.
    opens(Tile::outOfStock, PageSlot::persediaan, nullptr);
    opens(Tile::stockCount, PageSlot::stockOpname, nullptr);
    opens(Tile::promosEnding, PageSlot::lihatPromo, nullptr);
    return area;
}

QWidget *RingkasanScreen::buildCharts()
{
    m_daily =
        new BarChart(QStringLiteral("Penjualan per Hari, %1 Hari Terakhir").arg(SummaryPeriods::chartDays),
                     BarChart::Orientation::upright);
    m_daily->setAverageShown(true);
    m_bestSellers = new BarChart(QStringLiteral("%1 Barang Terlaris, %2 Hari Terakhir")
                                     .arg(bestSellerCount)
                                     .arg(SummaryPeriods::chartDays),
                                 BarChart::Orientation::lying);
    m_cashiers =
        new BarChart(QStringLiteral("Penjualan per Kasir, Bulan Ini"), BarChart::Orientation::upright);
    for (BarChart *chart : {m_daily, m_bestSellers, m_cashiers}) {
        chart->setValueText(&AmountText::shortRupiah);
        chart->setEmptyText(QStringLiteral("Belum ada penjualan"));
    }
    // A bar's index counts days from the first of lastDays(): index 0 is that day, index 3 the day
    // three later, opened as a range of one day. This holds only while loadSales() gives the chart
    // one bar per day, in order and without gaps.
    connect(m_daily, &BarChart::barActivated, this, [this](int index) {
        const QDate day = m_periods.lastDays().first.addDays(index);
        open(PageSlot::penjualanFaktur, DayRange{day, day});
    });
    // Whichever bar is clicked, the report opens for the whole charted range; the item itself is
    // not passed on. The cashier chart below does the same with the month.
    connect(m_bestSellers, &BarChart::barActivated, this,
            [this] { open(PageSlot::bestSeller, m_periods.lastDays()); });
    connect(m_cashiers, &BarChart::barActivated, this,
            [this] { open(PageSlot::kasirPeriode, m_periods.month()); });

    auto *area = new QWidget;
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretches share the width 5 : 3 : 2, so about half goes to the daily chart with its many
    // bars, as far as the minimum widths allow.
    row->addWidget(m_daily, 5);
    row->addWidget(m_bestSellers, 3);
    row->addWidget(m_cashiers, 2);
    return area;
}

// Runs at every show event, not just the first, so coming back to the page also puts the focus on
// the first tile.
void RingkasanScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The keyboard starts on the first tile: Tab walks the tiles and charts, F5 reloads.
    tile(Tile::salesToday)->setFocus();
}

void RingkasanScreen::open(PageSlot slot, std::optional<DayRange> period)
{
    // The focus is on this page, which goes: left on it, the window's keys would not reach the menu
    // from a page that takes no focus of its own.
    if (QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) focus->clearFocus();
    // The title goes along with the index because SidebarMenu highlights its rows by comparing
    // titles. The sidebar call stays last, since this page makes way for the one it opens.
    const int index = slotIndex(slot);
    SidebarProvider &sidebar = Providers::get<SidebarProvider>();
    if (period)
        sidebar.open(menuTitle(index), index, *period);
    else
        sidebar.setSelected(menuTitle(index), index);
}

void RingkasanScreen::reload()
{
    // The page may stay open past midnight.
    m_periods = SummaryPeriods(Platform::clock().now().date());
    // The new number makes every older load stale. If load 4 still waits when F5 starts load 5,
    // the answers of 4 fail current() and touch neither the widgets nor m_pending.
    const quint64 load = ++m_load;
    // Has to equal the number of tasks started below: with a higher number loaded() would never
    // come, with a lower one it would come too early. It is set before they start, because a task
    // whose answer is ready at once could report straight away.
    m_pending = 6;
    m_updated->setText(QStringLiteral("Memuat…"));
    for (SummaryTile *tile : m_tiles)
        tile->showLoading();
    for (BarChart *chart : {m_daily, m_bestSellers, m_cashiers})
        chart->showLoading();
    // A task can outlive the page. The QPointer turns null when the page is destroyed, and each
    // task gets its own copy of it and of the periods, so a later reload() cannot change the days
    // a running task works with.
    const QPointer<RingkasanScreen> self(this);
    startDetached(loadSales(self, load, m_periods));
    startDetached(loadInvoices(self, load, m_periods));
    startDetached(loadBestSellers(self, load, m_periods));
    startDetached(loadStock(self, load));
    startDetached(loadCount(self, load));
    startDetached(loadPromos(self, load, m_periods));
}

// The null test comes first, as m_load cannot be read from a page that is gone.
bool RingkasanScreen::current(const QPointer<RingkasanScreen> &self, quint64 load)
{
    return self && self->m_load == load;
}

void RingkasanScreen::partLoaded()
{
    // Counts down from 6: five reports return here and the sixth goes on. Failed parts report too,
    // so the time appears even when calls have failed.
    if (--m_pending > 0) return;
    m_updated->setText(QStringLiteral("Diperbarui %1 · F5 memuat ulang")
                           .arg(Platform::clock().now().time().toString(QStringLiteral("HH:mm:ss"))));
    emit loaded();
}

// One answer feeds four tiles and two charts. ShopSummary picks each period's records out of it,
// so periods.fetched() has to cover the previous month, the current one and the charted days.
QCoro::Task<void> RingkasanScreen::loadSales(QPointer<RingkasanScreen> self, quint64 load,
                                             SummaryPeriods periods)
{
    Fetched<std::vector<LaporanPenjualanKasirModel>> fetched =
        co_await Providers::get<SummaryProvider>().cashierSales(periods.fetched());
    // Checked right after the wait and before any use of self. A stale answer leaves without
    // partLoaded(), because m_pending already counts the newer load.
    if (!current(self, load)) co_return;
    // The calls below address these by position: 0 and 1 are today's sales and margin, 2 and 3 the
    // month's.
    const std::array tiles = {self->tile(Tile::salesToday), self->tile(Tile::marginToday),
                              self->tile(Tile::salesMonth), self->tile(Tile::marginMonth)};
    // All six widgets have to show the failure, or the ones left out would stay in their loading
    // state.
    if (!fetched.data) {
        for (SummaryTile *tile : tiles)
            tile->showFailure(fetched.failure);
        for (BarChart *chart : {self->m_daily, self->m_cashiers})
            chart->showFailure(fetched.failure);
        co_return self->partLoaded();
    }
    const std::vector<LaporanPenjualanKasirModel> &records = *fetched.data;
    showCompared(tiles[0], ShopSummary::sales(records, periods.day()),
                 ShopSummary::sales(records, periods.previousDay()), yesterday, &fullRupiah, &shortRupiah);
    showCompared(tiles[1], ShopSummary::margin(records, periods.day()),
                 ShopSummary::margin(records, periods.previousDay()), yesterday, &fullRupiah, &shortRupiah);
    showCompared(tiles[2], ShopSummary::sales(records, periods.month()),
                 ShopSummary::sales(records, periods.previousMonth()), lastMonth, &fullRupiah, &shortRupiah);
    showCompared(tiles[3], ShopSummary::margin(records, periods.month()),
                 ShopSummary::margin(records, periods.previousMonth()), lastMonth, &fullRupiah, &shortRupiah);

    // The label is the short day name with the day of the month; the longer text puts the full
    // date above the full amount. The order has to stay as it is, because a click turns the bar's
    // index back into a date.
    std::vector<ChartBar> days;
    for (const DaySales &day : ShopSummary::dailySales(records, periods.lastDays()))
        days.push_back({AmountText::shortDayName(day.day) + ' ' + QString::number(day.day.day()), day.amount,
                        AmountText::longDate(day.day) + '\n' + fullRupiah(day.amount)});
    self->m_daily->setBars(std::move(days));
    std::vector<ChartBar> cashiers;
    for (const NamedSales &cashier : ShopSummary::salesPerCashier(records, periods.month()))
        cashiers.push_back({cashier.name, cashier.amount, cashier.name + '\n' + fullRupiah(cashier.amount)});
    self->m_cashiers->setBars(std::move(cashiers));
    self->partLoaded();
}

// Follows the pattern of loadSales() for the two invoice tiles, with a call of its own, so either
// can fail while the other shows its figures.
QCoro::Task<void> RingkasanScreen::loadInvoices(QPointer<RingkasanScreen> self, quint64 load,
                                                SummaryPeriods periods)
{
    Fetched<std::vector<LaporanSalesModel>> fetched =
        co_await Providers::get<SummaryProvider>().invoices(periods.fetched());
    if (!current(self, load)) co_return;
    SummaryTile *today = self->tile(Tile::invoicesToday);
    SummaryTile *month = self->tile(Tile::invoicesMonth);
    if (!fetched.data) {
        today->showFailure(fetched.failure);
        month->showFailure(fetched.failure);
        co_return self->partLoaded();
    }
    const std::vector<LaporanSalesModel> &records = *fetched.data;
    showCompared(today, ShopSummary::invoices(records, periods.day()),
                 ShopSummary::invoices(records, periods.previousDay()), yesterday, &invoices, &count);
    showCompared(month, ShopSummary::invoices(records, periods.month()),
                 ShopSummary::invoices(records, periods.previousMonth()), lastMonth, &invoices, &count);
    self->partLoaded();
}

QCoro::Task<void> RingkasanScreen::loadBestSellers(QPointer<RingkasanScreen> self, quint64 load,
                                                   SummaryPeriods periods)
{
    // Asks for the charted days only, and the limit goes with the call: the bars are taken over in
    // the order and number of the answer, with no sorting here.
    Fetched<std::vector<LaporanBestSellerModel>> fetched =
        co_await Providers::get<SummaryProvider>().bestSellers(periods.lastDays(), bestSellerCount);
    if (!current(self, load)) co_return;
    if (!fetched.data) {
        self->m_bestSellers->showFailure(fetched.failure);
        co_return self->partLoaded();
    }
    std::vector<ChartBar> items;
    // The bar's value is the takings of the item; the quantity sold appears only in its longer
    // text.
    for (const LaporanBestSellerModel &item : *fetched.data)
        items.push_back({item.namaBarang, item.subTotalJual,
                         item.namaBarang + '\n' + fullRupiah(item.subTotalJual) + QStringLiteral(" · ") +
                             count(item.qtyJual) + QStringLiteral(" terjual")});
    self->m_bestSellers->setBars(std::move(items));
    self->partLoaded();
}

// Takes no periods, as its figure does not depend on a date.
QCoro::Task<void> RingkasanScreen::loadStock(QPointer<RingkasanScreen> self, quint64 load)
{
    Fetched<std::vector<LaporanPersediaanModel>> fetched = co_await Providers::get<SummaryProvider>().stock();
    if (!current(self, load)) co_return;
    SummaryTile *tile = self->tile(Tile::outOfStock);
    // Tests whether there is a list, not whether it has entries: an empty list is a valid answer
    // and is counted like any other.
    if (fetched.data)
        tile->showFigure(count(ShopSummary::itemsOutOfStock(*fetched.data)) + QStringLiteral(" barang"),
                         QStringLiteral("stok toko 0 atau kurang"));
    else
        tile->showFailure(fetched.failure);
    self->partLoaded();
}

QCoro::Task<void> RingkasanScreen::loadCount(QPointer<RingkasanScreen> self, quint64 load)
{
    Fetched<StockOpnameModel> fetched = co_await Providers::get<SummaryProvider>().runningCount();
    if (!current(self, load)) co_return;
    SummaryTile *tile = self->tile(Tile::stockCount);
    // Three outcomes, so the order matters. No answer is a failure; an answer with data is a
    // running count; an answer without data means that no count runs. Testing the data first would
    // leave the last two indistinguishable from a failed call.
    if (!fetched.answered)
        tile->showFailure(fetched.failure);
    else if (fetched.data)
        tile->showFigure(QStringLiteral("Sedang berjalan"),
                         fetched.data->noStockOpname + QStringLiteral(" · ") + fetched.data->location,
                         SummaryTile::Trend::down);
    else
        tile->showFigure(QStringLiteral("Tidak berjalan"), QStringLiteral("stock opname bisa dimulai"));
    self->partLoaded();
}

QCoro::Task<void> RingkasanScreen::loadPromos(QPointer<RingkasanScreen> self, quint64 load,
                                              SummaryPeriods periods)
{
    Fetched<std::vector<PromoModel>> fetched = co_await Providers::get<SummaryProvider>().promos();
    if (!current(self, load)) co_return;
    SummaryTile *tile = self->tile(Tile::promosEnding);
    // The whole list arrives and is narrowed down here from today's date. The caption uses the
    // same promoDays as the count, so the two cannot drift apart.
    if (fetched.data)
        tile->showFigure(
            count(ShopSummary::promosEnding(*fetched.data, periods.today(), SummaryPeriods::promoDays)) +
                QStringLiteral(" promo"),
            QStringLiteral("berakhir dalam %1 hari").arg(SummaryPeriods::promoDays));
    else
        tile->showFailure(fetched.failure);
    self->partLoaded();
}
