/*
 * Lets the user pick a promotion, lists its reference and gift items, and opens dialogs to change
 * or delete it. Each change of selection goes through select(), which keeps dropdown, button,
 * models and stacks in step with m_selected. The dialogs return a changed promotion or a code, and
 * coroutines pass it to PromoProvider, close the dialogs and reload the list. Those coroutines can
 * outlive the page, so they hold guarded pointers and test them after waiting.
 */
#include "pages/master/lihat_promo_screen.h"

#include "core/theme.h"
#include "pages/master/lihat_detail_barang_promo_widget.h"
#include "pages/master/lihat_detail_promo_widget.h"
#include "pages/master/promo_section.h"
#include "platform/screen_util.h"
#include "provider/promo_provider.h"
#include "provider/providers.h"
#include "utility/constant.h"
#include "utility/helper.h"
#include "widgets/custom_button.h"
#include "widgets/lottie_widget.h"
#include "widgets/record_table_view.h"
#include "widgets/show_delete_confirmation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{

// Built anew for each call, so the reference and gift tables have the same columns without sharing
// a model.
std::vector<RecordTableModel<BarangPromoModel>::Column> itemColumns()
{
    return {
        {QStringLiteral("Barcode"), [](const BarangPromoModel &item) { return item.barcode; }},
        {QStringLiteral("Nama Barang"), [](const BarangPromoModel &item) { return item.namaBarang; }},
        {QStringLiteral("Supplier"), [](const BarangPromoModel &item) { return item.namaSupplier; }},
        {.heading = QStringLiteral("Harga Jual"),
         .text = [](const BarangPromoModel &item) { return formatNumber(item.hargaJual); },
         .numeric = true},
    };
}

// "Data Kosong.." under the empty animation, in a table's place while nothing is selected.
QWidget *emptyTable()
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    // The side is taken from the window width once, at construction: 1280 pixels give 192. Later
    // resizing does not change it.
    const int side = qRound(ScreenUtil::windowSize().width() * 0.15);
    auto *animation = new LottieWidget(QStringLiteral(":/assets/empty.json"));
    animation->setFixedSize(side, side);
    auto *text = new QLabel(QStringLiteral("Data Kosong.."));
    text->setObjectName(QStringLiteral("emptyText"));
    text->setFont(Constant::adaptedFont(Constant::ptSans, 11));
    layout->addWidget(animation, 0, Qt::AlignHCenter);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    return box;
}

// The order of the pages matters: index 0 is the empty picture and index 1 the table, and select()
// switches by these numbers.
QStackedWidget *tableOrEmpty(RecordTableView *table)
{
    auto *stack = new QStackedWidget;
    stack->addWidget(emptyTable());
    stack->addWidget(table);
    return stack;
}

} // namespace

LihatPromoScreen::LihatPromoScreen(QWidget *parent) : QWidget(parent)
{
    PromoProvider &promos = Providers::get<PromoProvider>();
    m_kodePromo = new CustomDropdown<PromoModel>(QStringLiteral("Kode Promo"), std::nullopt,
                                                 [this](PromoModel chosen) { select(std::move(chosen)); });
    // Offers what the provider already holds, so the dropdown can be used before the reload
    // started below has finished.
    m_kodePromo->setData(promos.list());
    m_detail = new CustomButton(QStringLiteral("Lihat Detail"), Theme::primary());
    m_detail->setButtonWidth(ScreenUtil::w(70));

    m_acuanModel =
        new RecordTableModel<BarangPromoModel>(itemColumns(), RunningNumber::position, nullptr, this);
    m_hadiahModel =
        new RecordTableModel<BarangPromoModel>(itemColumns(), RunningNumber::position, nullptr, this);
    m_acuanTable = promosection::table(m_acuanModel);
    m_hadiahTable = promosection::table(m_hadiahModel);
    m_acuanStack = tableOrEmpty(m_acuanTable);
    m_hadiahStack = tableOrEmpty(m_hadiahTable);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->addWidget(promosection::title(QStringLiteral("Lihat Data Promo")));
    column->addWidget(m_kodePromo);
    column->addWidget(m_detail, 0, Qt::AlignRight);
    column->addWidget(
        promosection::section(QStringLiteral("Barang Acuan Promo"), m_acuanStack,
                              QStringLiteral("Silahkan Klik Table Untuk Melihat Detail Promo")));
    column->addWidget(promosection::section(QStringLiteral("Barang Hadiah Promo"), m_hadiahStack));
    column->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // Only the choices are replaced. The selection is a separate copy in m_selected and keeps its
    // old contents until select() runs again.
    connect(&promos, &PromoProvider::changed, this, [this, &promos] { m_kodePromo->setData(promos.list()); });
    connect(m_detail, &QPushButton::clicked, this, &LihatPromoScreen::openPromoDialog);
    // Only the reference table opens a dialog; activating a gift row does nothing on this page.
    connect(m_acuanTable, &RecordTableView::rowActivated, this, &LihatPromoScreen::openLineDialog);

    // Puts all widgets into the empty state before the load starts; the stacks, models and button
    // exist by now, as select() requires.
    select(std::nullopt);
    startDetached(promos.getAllData());
}

void LihatPromoScreen::select(std::optional<PromoModel> promo)
{
    // Stored first, because everything below reads m_selected and not the moved-from parameter.
    m_selected = std::move(promo);
    m_kodePromo->setSelectedItem(m_selected);
    m_detail->setEnabled(m_selected.has_value());
    // With no selection the models are emptied too, so no rows of the previous promotion remain
    // behind the empty picture.
    m_acuanModel->setRecords(m_selected ? m_selected->listBarang : std::vector<BarangPromoModel>{});
    m_hadiahModel->setRecords(m_selected ? m_selected->listHadiah : std::vector<BarangPromoModel>{});
    m_acuanStack->setCurrentIndex(m_selected ? 1 : 0);
    m_hadiahStack->setCurrentIndex(m_selected ? 1 : 0);
}

bool LihatPromoScreen::showsTables() const
{
    // True only if both stacks show their table; select() switches them together.
    return m_acuanStack->currentWidget() == m_acuanTable && m_hadiahStack->currentWidget() == m_hadiahTable;
}

void LihatPromoScreen::openPromoDialog()
{
    if (!m_selected) return;
    // The dialog gets its own copy of the promotion, so a new selection on the page does not alter
    // what it is editing.
    auto *dialog = new LihatDetailPromoWidget(
        this, *m_selected, [this](PromoModel promo, QDialog *from) { sendUpdate(std::move(promo), from); },
        [this](QString code, ShowDeleteConfirmation *confirmation, QDialog *from) {
            sendDelete(std::move(code), confirmation, from);
        });
    dialog->open();
}

void LihatPromoScreen::openLineDialog(int row)
{
    if (!m_selected) return;
    auto *dialog =
        new LihatDetailBarangPromoWidget(this, *m_selected, row, [this](PromoModel promo, QDialog *from) {
            sendUpdate(std::move(promo), from);
        });
    dialog->open();
}

void LihatPromoScreen::sendUpdate(PromoModel promo, QDialog *dialog)
{
    // The raw pointers become QPointer parameters here, before the first wait, so the coroutine
    // notices if the page or dialog is destroyed.
    applyUpdate(this, std::move(promo), dialog);
}

void LihatPromoScreen::sendDelete(QString kodePromo, ShowDeleteConfirmation *confirmation, QDialog *dialog)
{
    applyDelete(this, std::move(kodePromo), confirmation, dialog);
}

QCoro::Task<void> LihatPromoScreen::applyUpdate(QPointer<LihatPromoScreen> page, PromoModel promo,
                                                QPointer<QDialog> dialog)
{
    PromoProvider &promos = Providers::get<PromoProvider>();
    // Copied before promo is moved into the request, as the code is needed after the reload to
    // find the promotion again.
    const QString code = promo.kodePromo;
    co_await promos.updatePromo(std::move(promo));
    // The page may be destroyed during either wait, so the test is repeated after each one before
    // page is used.
    if (!page) co_return;
    // Also after a refusal: the reload shows what the server keeps.
    co_await promos.getAllData();
    if (!page) co_return;
    // The dialog may have been closed by the user in the meantime; the page is still updated in
    // that case.
    if (dialog) dialog->accept();
    // The reload may replace the records, so the promotion is looked up by its code and selected
    // afresh. If the server no longer lists it, the selection is cleared.
    const auto same = std::ranges::find_if(
        promos.list(), [&code](const PromoModel &held) { return held.kodePromo == code; });
    page->select(same != promos.list().end() ? std::optional<PromoModel>(*same) : std::nullopt);
}

QCoro::Task<void> LihatPromoScreen::applyDelete(QPointer<LihatPromoScreen> page, QString kodePromo,
                                                QPointer<ShowDeleteConfirmation> confirmation,
                                                QPointer<QDialog> dialog)
{
    PromoProvider &promos = Providers::get<PromoProvider>();
    co_await promos.deletePromo(std::move(kodePromo));
    // After a failed delete both dialogs stay open and the selection is kept, with no reload.
    if (!page || promos.deleteState() != RequestState::loaded) co_return;
    // The confirmation lies over the detail dialog, so it is closed first.
    if (confirmation) confirmation->accept();
    if (dialog) dialog->accept();
    // Cleared before the reload, so the deleted promotion is not shown or opened again while the
    // new list is on its way. Nothing touches page after the last wait, so it needs no further
    // test.
    page->select(std::nullopt);
    co_await promos.getAllData();
}
