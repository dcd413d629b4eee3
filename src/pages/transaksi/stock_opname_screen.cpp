/*
 * Switches between the menu and the counting view, and starts, continues and finishes a count with
 * the server. The view follows m_number: showView shows the menu while it is empty and the
 * counting view otherwise, so each step sets the fields first and calls showView afterwards. The
 * steps that wait are coroutines holding the screen by QPointer, which they test before touching
 * it again, since it may be closed meanwhile. The count itself lives in the shared
 * StockOpnameProvider; m_running and m_runningCount are copies for the menu's offer.
 */
#include "pages/transaksi/stock_opname_screen.h"

#include "pages/transaksi/continue_opname_dialog.h"
#include "pages/transaksi/menu_selector.h"
#include "pages/transaksi/start_opname_widget.h"
#include "platform/platform.h"
#include "provider/providers.h"
#include "provider/service_call.h"
#include "provider/stock_opname_provider.h"
#include "provider/transaction_provider.h"
#include "utility/helper.h"
#include "widgets/confirmation_dialog.h"
#include "widgets/dialog_answer.h"

#include <QPushButton>
#include <QStackedLayout>

namespace
{

StockOpnameProvider &screenCounts()
{
    return Providers::get<StockOpnameProvider>();
}

// Fills fields whose value isn't known or needed. It must not be empty: continueRunning may store
// it in m_number, and an empty number would make showView show the menu.
const QString none = QStringLiteral("-");

// "Simpan" sets the stock of every counted item, so it asks first, with what it will send. Enter
// confirms, Escape goes back to counting.
ConfirmationDialog *openFinishQuestion(QWidget *context, const CountSummary &summary)
{
    auto *dialog = new ConfirmationDialog(
        context, QStringLiteral("Selesaikan Stock Opname"),
        QStringLiteral("Jumlah Baris : %1\nJumlah Barang : %2\nTotal Selisih : %3\n\n"
                       "Stock setiap barang akan diganti dengan hasil hitungan. Lanjutkan?")
            .arg(formatNumber(summary.lines), formatNumber(summary.items),
                 formatNumber(summary.totalDifference)),
        QStringLiteral("Simpan"));
    dialog->setObjectName(QStringLiteral("finishOpnameDialog"));
    // The button only ends the dialog with Accepted; the sending is done by finishStockOpaname,
    // which waits for that answer.
    QObject::connect(dialog->confirmButton(), &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->open();
    dialog->confirmButton()->setDefault(true);
    dialog->confirmButton()->setFocus(Qt::OtherFocusReason);
    return dialog;
}

} // namespace

StockOpnameScreen::StockOpnameScreen(QWidget *parent) : QWidget(parent)
{
    m_menu = new MenuSelector;
    m_counting = new StartOpnameWidget;
    m_views = new QStackedLayout(this);
    m_views->addWidget(m_menu);
    m_views->addWidget(m_counting);

    connect(m_menu, &MenuSelector::continueRequested, this, &StockOpnameScreen::continueRunning);
    connect(m_menu, &MenuSelector::startRequested, this,
            [this](const QString &location) { startDetached(start(QPointer(this), location)); });
    connect(m_counting, &StartOpnameWidget::backRequested, this, &StockOpnameScreen::backToMenu);
    connect(m_counting, &StartOpnameWidget::finishRequested, this,
            [this] { startDetached(finishStockOpaname(QPointer(this))); });
    // The menu appears at once with what is known so far; checkStock asks the server and calls
    // showView again when the answer is there.
    showView();
    startDetached(checkStock(QPointer(this)));
}

bool StockOpnameScreen::showsCounting() const
{
    return m_views->currentWidget() == m_counting;
}

void StockOpnameScreen::showView()
{
    m_menu->setRunning(m_running);
    // Starting stays disabled while the provider doesn't know the status, so a new count isn't
    // begun before a running one could be seen.
    m_menu->setStartEnabled(screenCounts().statusKnown());
    if (m_number.isEmpty()) {
        m_views->setCurrentWidget(m_menu);
        m_menu->takeFocus();
        return;
    }
    m_counting->showCount(m_number, m_location);
    m_views->setCurrentWidget(m_counting);
}

// Asks the server for a running count, copies the answer into the screen and, if there is one,
// offers to continue it. Also called by start when no number was given.
QCoro::Task<void> StockOpnameScreen::checkStock(QPointer<StockOpnameScreen> self)
{
    StockOpnameProvider &provider = screenCounts();
    co_await provider.checkStockOpname();
    if (!self) co_return;
    self->m_running = provider.isRunning();
    self->m_runningCount = provider.currentCount();
    self->showView();
    if (!provider.statusKnown() || !self->m_running) co_return;

    // Any answer but Accepted leaves m_running and m_runningCount as they are, so the menu can
    // still continue the count later.
    ContinueOpnameDialog *dialog = ContinueOpnameDialog::open(self);
    const int answer = co_await dialogAnswer(dialog);
    if (!self) co_return;
    if (answer == QDialog::Accepted)
        self->continueRunning();
    else
        self->m_menu->takeFocus();
}

void StockOpnameScreen::continueRunning()
{
    m_number = m_runningCount ? m_runningCount->noStockOpname : none;
    m_location = m_runningCount ? m_runningCount->location : none;
    showView();
}

void StockOpnameScreen::backToMenu()
{
    // The count goes on running on the server, with its lines held: the red bar offers it again.
    m_number.clear();
    // Read from the provider again, because a count begun by start in this screen never set these
    // two fields.
    m_running = screenCounts().currentCount().has_value();
    m_runningCount = screenCounts().currentCount();
    showView();
}

QCoro::Task<void> StockOpnameScreen::start(QPointer<StockOpnameScreen> self, QString location)
{
    // Read once, so that the request and both dates of the new count carry the same moment. The
    // time goes out with milliseconds, as in "14:05:09.123".
    const QDateTime now = Platform::clock().now();
    QCoro::Task<QString> request = requestNumber(now.time().toString(Qt::ISODateWithMs), location, now);
    const QString number = co_await std::move(request);
    if (!self) co_return;
    // Refused, most likely because a count was started elsewhere meanwhile: that one is offered.
    if (number.isEmpty()) {
        co_await checkStock(self);
        co_return;
    }

    // The client's own record of the new count; id, input-by and jam are never read.
    StockOpnameModel count;
    count.id = none;
    count.inputBy = none;
    count.inputDate = now;
    count.jam = none;
    count.location = location;
    count.noStockOpname = number;
    count.tanggal = now;
    // The provider gets the count before the view changes; the screen itself keeps only the number
    // and the location.
    screenCounts().initModel(count);
    self->m_number = number;
    self->m_location = location;
    self->showView();
}

// Takes its arguments by value, so they live in the coroutine across the wait. The request itself
// returns nothing: the number is read from the provider once it has ended.
QCoro::Task<QString> StockOpnameScreen::requestNumber(QString jam, QString location, QDateTime at)
{
    TransactionProvider &transactions = Providers::get<TransactionProvider>();
    // Made on its own line: GCC 12 mishandles a braced temporary inside a co_await expression.
    GetStockOpnameNumber request{std::move(jam), std::move(location), GetStockOpnameNumber::momentOf(at)};
    co_await transactions.getInvoiceStockOpname(std::move(request));
    co_return transactions.stockOpnameNumber();
}

QCoro::Task<void> StockOpnameScreen::finishStockOpaname(QPointer<StockOpnameScreen> self)
{
    StockOpnameProvider &provider = screenCounts();
    const int answer = co_await dialogAnswer(openFinishQuestion(self, provider.summary()));
    if (!self) co_return;
    // Back to counting with the keyboard in the scan field, which the question took it from.
    if (answer != QDialog::Accepted) {
        self->m_counting->focusScan();
        co_return;
    }
    co_await provider.finishStockOpname(self->m_number);
    // Only a loaded request resets the screen. In any other state m_number stays, and with it the
    // counting view, so finishing can be tried again.
    if (!self || provider.requestState() != RequestState::loaded) co_return;
    self->m_number.clear();
    self->m_location.clear();
    self->m_running = false;
    self->m_runningCount.reset();
    self->showView();
}
