/*
 * Lets the user narrow the stock count report to one count number, one or both locations and a
 * sort order, then requests it. A change of the date range reloads the numbers on offer. The
 * choices must be complete before the request is made, because the request reads the chosen number
 * without checking it again. The answer is read from the shared provider and turned into a
 * document for the chosen period.
 */
#include "pages/laporan/laporan_stock_opname_screen.h"

#include "domain/services/toast.h"
#include "pages/laporan/laporan_stock_opname.h"
#include "provider/providers.h"
#include "provider/stock_opname_provider.h"
#include "utility/constant.h"
#include "utility/helper.h"
#include "widgets/date_range_picker.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

// Ties a sort order to the label of its radio button and to the text sent with the request.
struct Order {
    SortBy value;
    const char *option;
    const char *sortText;
};

// The enum value is also the index into m_orders, which has room for three buttons. A further
// order needs a larger array there and here.
constexpr std::array<Order, 3> orders = {{
    {SortBy::kode_barang, "Urutkan Berdasarkan Kode Barang", "kode_barang"},
    {SortBy::nama_barang, "Urutkan Berdasarkan Nama Barang", "nama_barang"},
    {SortBy::waktu, "Urutkan Berdasarkan Waktu Update", "waktu"},
}};

// Label and line are created without a parent; Qt gives them to the widget that carries the
// layout, which then deletes them.
void addSection(QVBoxLayout *column, const QString &title)
{
    auto *label = new QLabel(title);
    label->setFont(Constant::adaptedFont(Constant::poppins, 8));
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    column->addWidget(label);
    column->addWidget(divider);
}

} // namespace

LaporanStockOpnameScreen::LaporanStockOpnameScreen(QWidget *parent)
    : ReportPage(QStringLiteral("Laporan Stock Opname"), parent)
{
    QVBoxLayout *column = filterColumn();
    m_nomor = new CustomDropdown<QString>(QStringLiteral("No Stock Opname"));
    column->addWidget(m_nomor);

    addSection(column, QStringLiteral("Filter Lokasi"));
    m_toko = new QCheckBox(QStringLiteral("Toko"));
    m_retur = new QCheckBox(QStringLiteral("Retur"));
    auto *locations = new QHBoxLayout;
    locations->addWidget(m_toko);
    locations->addSpacing(20);
    locations->addWidget(m_retur);
    locations->addStretch();
    column->addLayout(locations);

    addSection(column, QStringLiteral("Urutkan Berdasarkan"));
    for (const Order &order : orders) {
        auto *radio = new QRadioButton(QString::fromLatin1(order.option));
        // Indexed by the enum value and not by the loop position, so the display order can change
        // without breaking order().
        m_orders[size_t(order.value)] = radio;
        column->addWidget(radio);
        // Any click sets the sort text, also on the option already shown as chosen.
        connect(radio, &QRadioButton::clicked, this,
                [this, text = QString::fromLatin1(order.sortText)] { m_sortText = text; });
    }
    // Checking the button in code emits toggled but not clicked, so the lambda above does not run
    // and m_sortText stays unset until the user clicks an option.
    m_orders[size_t(SortBy::kode_barang)]->setChecked(true);

    connect(rangePicker(), &DateRangePicker::rangeChanged, this, &LaporanStockOpnameScreen::offerNumbersOf);
}

void LaporanStockOpnameScreen::offerNumbersOf(const DateRangeSelection &selection)
{
    // A range with only its first day chosen has no last day yet; the current numbers stay until
    // the range is complete.
    if (!selection.last) return;
    // A number of the previous range is never searched with this one, not even while the new
    // numbers are on their way.
    m_nomor->clearSelection();
    m_nomor->setGetData(Providers::get<StockOpnameProvider>().getDropdown(
        Helper::convertDateOnly(selection.first), Helper::convertDateOnly(*selection.last)));
}

// Stops at the first missing choice, so one message appears at a time, the number before the
// location.
bool LaporanStockOpnameScreen::choicesComplete()
{
    if (!m_nomor->selectedItem()) {
        Toast::error(QStringLiteral("Mohon Pilih Nomor Stock Opname"));
        return false;
    }
    if (!m_toko->isChecked() && !m_retur->isChecked()) {
        Toast::error(QStringLiteral("Mohon Pilih Filter Lokasi"));
        return false;
    }
    return true;
}

// Expects at least one ticked box, which choicesComplete ensures: with neither ticked the result
// would be "RETURN", the same as for "Retur" alone.
QString LaporanStockOpnameScreen::filterText() const
{
    if (m_toko->isChecked() && m_retur->isChecked()) return QStringLiteral("ALL");
    return m_toko->isChecked() ? QStringLiteral("TOKO") : QStringLiteral("RETURN");
}

QCoro::Task<std::optional<ReportDocument>> LaporanStockOpnameScreen::fetchReport(ReportPeriod period)
{
    // The screen may be destroyed while the request is awaited. The pointer then turns null, and
    // the coroutine ends without showing a message or building a document.
    QPointer<LaporanStockOpnameScreen> self(this);
    StockOpnameProvider &counts = Providers::get<StockOpnameProvider>();
    // Number, sort text and filter are read before the coroutine suspends, so later clicks do not
    // change which values this request is given. Dereferencing the number relies on
    // choicesComplete having returned true.
    const bool answered = co_await counts.requestReport(*m_nomor->selectedItem(), m_sortText, filterText());
    if (!self || !answered) co_return std::nullopt;
    // An answer without counts is reported here, while a failed request ends above with no message
    // from this method.
    if (counts.report().empty()) {
        Toast::error(QStringLiteral("Data Kosong"));
        co_return std::nullopt;
    }
    co_return ReportDocument::of<LaporanStockOpname>(counts.report(), period);
}
