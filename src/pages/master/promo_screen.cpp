/*
 * Takes the entry of a new promotion, from the choice of its type to the stored record. The chosen
 * type decides what is visible: none shows the two cards, and each type shows the form with its
 * own extra inputs. The item lists are not kept here but in ItemProvider's carts, whose change
 * signal refills both tables. Saving checks the whole form, builds a PromoModel from fields and
 * carts, and awaits the request; only success empties everything and returns to the cards.
 */
#include "pages/master/promo_screen.h"

#include "core/theme.h"
#include "domain/services/toast.h"
#include "pages/master/add_promo_screen.h"
#include "pages/master/master_list_page.h"
#include "pages/master/promo_input.h"
#include "pages/master/promo_section.h"
#include "platform/screen_util.h"
#include "provider/item_provider.h"
#include "provider/promo_provider.h"
#include "provider/providers.h"
#include "utility/constant.h"
#include "utility/helper.h"
#include "widgets/confirmation_dialog.h"
#include "widgets/custom_button.h"
#include "widgets/custom_date_picker.h"
#include "widgets/custom_form_field.h"
#include "widgets/kit_icon.h"
#include "widgets/overlay_dialog.h"
#include "widgets/record_table_view.h"
#include "widgets/text_button.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Shared by the dropdown's choices and the limit of 100 in firstFailure(), which would stop
// applying if the two spellings differed.
const QString persen = QStringLiteral("Persen");

// Makes one large picture button for choosing the type. It takes the keyboard focus, and its
// coloured border shows which card Enter will choose in keyPressEvent().
QToolButton *typeCard(const QString &caption, const QString &picture)
{
    auto *card = new QToolButton;
    card->setText(caption);
    card->setIcon(QIcon(picture));
    card->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    card->setFont(Constant::subtitle());
    card->setFixedSize(qRound(ScreenUtil::w(120)), qRound(ScreenUtil::w(120)));
    card->setIconSize(QSize(qRound(ScreenUtil::w(80)), qRound(ScreenUtil::w(80))));
    card->setFocusPolicy(Qt::StrongFocus);
    card->setCursor(Qt::PointingHandCursor);
    card->setStyleSheet(QStringLiteral("QToolButton { background: white; border-radius: 10px; }"
                                       "QToolButton:focus { border: 2px solid %1; }")
                            .arg(Theme::primary().name()));
    return card;
}

CustomButton *plusButton()
{
    auto *button = new CustomButton(QStringLiteral("+"), Theme::primary());
    button->setButtonWidth(ScreenUtil::w(20));
    return button;
}

// Builds the columns both tables share, for any record that contains an item. `item` is a plain
// function pointer returning a reference, so the column lambdas can keep it after this call and
// read the item without copying it.
template <class Record>
std::vector<typename RecordTableModel<Record>::Column> itemColumns(const BarangModel &(*item)(const Record &))
{
    return {
        {QStringLiteral("Barcode"), [item](const Record &r) { return item(r).barcode; }},
        {QStringLiteral("Nama Barang"), [item](const Record &r) { return item(r).namaBarang; }},
        {QStringLiteral("Supplier"), [item](const Record &r) { return item(r).namaSupplier; }},
        {.heading = QStringLiteral("Harga Jual"),
         .text = [item](const Record &r) { return formatNumber(item(r).hargaJual); },
         .numeric = true},
    };
}

const BarangModel &lineItem(const BarangModelPromoTemp &line)
{
    return line.barangModel;
}

// The gift table's records are the items themselves, so this hands back its argument to fit
// itemColumns().
const BarangModel &sameItem(const BarangModel &item)
{
    return item;
}

// The caller picks the code because the two lists use different ones: promoFromEntry() passes
// kodeBarang for reference items and barcode for gifts, which also have no quantity.
BarangPromoModel promoItem(const BarangModel &item, QString code, std::optional<qint64> qty)
{
    return {std::move(code), item.namaBarang, item.hargaJual, item.namaSupplier, qty};
}

} // namespace

PromoScreen::PromoScreen(QWidget *parent) : QWidget(parent)
{
    // The type cards.
    m_barangCard = typeCard(barang, QStringLiteral(":/assets/promo-barang.png"));
    m_potonganCard = typeCard(potongan, QStringLiteral(":/assets/promo-potongan.png"));
    auto *selector = new QWidget;
    selector->setAttribute(Qt::WA_StyledBackground);
    selector->setStyleSheet(QStringLiteral("background: #E0E0E0;"));
    auto *cards = new QHBoxLayout(selector);
    cards->addStretch();
    cards->addWidget(m_barangCard);
    cards->addSpacing(qRound(ScreenUtil::w(20)));
    cards->addWidget(m_potonganCard);
    cards->addStretch();
    connect(m_barangCard, &QToolButton::clicked, this, [this] { chooseType(barang); });
    connect(m_potonganCard, &QToolButton::clicked, this, [this] { chooseType(potongan); });

    // The entry.
    m_back = new QToolButton;
    m_back->setIcon(KitIcon::chevronLeft(Qt::black));
    m_back->setAutoRaise(true);
    m_back->setToolTip(QStringLiteral("Kembali"));
    m_addAcuan = plusButton();
    auto *heading = new QHBoxLayout;
    heading->addWidget(m_back);
    heading->addWidget(promosection::title(QStringLiteral("Data Promo")));
    heading->addStretch();
    heading->addWidget(m_addAcuan);

    // "Jumlah" follows the item's columns.
    m_acuanModel = new RecordTableModel<BarangModelPromoTemp>(
        [] {
            // The lambda is called on the spot, so the extra column is in the list before the
            // model receives it.
            auto columns = itemColumns<BarangModelPromoTemp>(&lineItem);
            columns.push_back(
                {.heading = QStringLiteral("Jumlah"),
                 .text = [](const BarangModelPromoTemp &line) { return formatNumber(line.qty); },
                 .numeric = true});
            return columns;
        }(),
        RunningNumber::position, nullptr, this);
    m_acuanTable = promosection::table(m_acuanModel);
    m_hadiahModel = new RecordTableModel<BarangModel>(itemColumns<BarangModel>(&sameItem),
                                                      RunningNumber::position, nullptr, this);
    m_hadiahTable = promosection::table(m_hadiahModel);
    m_addHadiah = plusButton();
    auto *hadiahHeading = new QHBoxLayout;
    hadiahHeading->addStretch();
    hadiahHeading->addWidget(m_addHadiah);
    // One container for the gift table and its "+" button lets showType() hide them together.
    m_hadiahSection = new QWidget;
    auto *hadiahLayout = new QVBoxLayout(m_hadiahSection);
    hadiahLayout->setContentsMargins(0, 0, 0, 0);
    hadiahLayout->addLayout(hadiahHeading);
    hadiahLayout->addWidget(promosection::section(QStringLiteral("Barang Hadiah Promo"), m_hadiahTable));

    m_deskripsi = new CustomFormField(QStringLiteral("Deskripsi"),
                                      {.selectAllOnFocus = true, .width = ScreenUtil::w(200)});
    // The choice is stored in m_kind, and the checks and the built promotion read that member
    // rather than the dropdown.
    m_typePotongan = new CustomDropdown<QString>(QStringLiteral("Type Potongan"), QStringLiteral("Rp"),
                                                 [this](QString kind) { m_kind = std::move(kind); });
    m_typePotongan->setData({QStringLiteral("Rp"), persen});
    m_typePotongan->setFieldWidth(ScreenUtil::w(100));
    m_nilai = promosection::numberField(QStringLiteral("Nilai"), 80);
    // m_batasPromo is assigned only when this constructor call returns, so the callback relies on
    // running later than that.
    m_batasPromo = new CustomDatePicker(ScreenUtil::w(100), [this](std::optional<QDate> day) {
        // Cancelling keeps the text and forgets the day, so the next calendar opens on today.
        m_chosenDay = day;
        m_batasPromo->setInitial(day);
        // Saving reads this text and not m_chosenDay, so it has to be in the "dd-MM-yyyy" form
        // that validLastDay() parses.
        if (day) m_batasPromo->lineEdit()->setText(Helper::convertDateOnlyIndo(*day));
    });
    m_kuota = promosection::numberField(QStringLiteral("Kuota"), 90);
    m_batasKuota = promosection::numberField(QStringLiteral("Batas Kuota"), 90);
    auto *values = new QHBoxLayout;
    values->addWidget(m_typePotongan);
    values->addWidget(m_nilai);
    values->addWidget(m_batasPromo);
    values->addWidget(m_kuota);
    values->addWidget(m_batasKuota);
    values->addStretch();
    m_save = new CustomButton(QStringLiteral("Simpan"), Theme::primary());
    m_save->setButtonWidth(ScreenUtil::w(55));
    for (CustomFormField *field : {m_deskripsi, m_nilai, m_kuota, m_batasKuota})
        connect(field, &CustomFormField::submitted, this, &PromoScreen::save);
    connect(m_batasPromo->lineEdit(), &QLineEdit::returnPressed, this, &PromoScreen::save);

    auto *entry = new QWidget;
    auto *column = new QVBoxLayout(entry);
    column->addLayout(heading);
    column->addWidget(promosection::section(QStringLiteral("Barang Acuan Promo"), m_acuanTable));
    column->addWidget(m_hadiahSection);
    column->addWidget(m_deskripsi, 0, Qt::AlignLeft);
    column->addLayout(values);
    column->addWidget(m_save, 0, Qt::AlignRight);
    column->addStretch();
    // The form scrolls when both tables and the fields need more height than the window has.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(entry);

    m_stack = new QStackedWidget;
    // showType() selects by index, so the cards must be added first (0) and the form second (1).
    m_stack->addWidget(selector);
    m_stack->addWidget(scroll);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    ItemProvider &items = Providers::get<ItemProvider>();
    // Whoever changes a cart, the tables follow through this signal, so the handlers below never
    // refill them directly.
    connect(&items, &ItemProvider::promoCartsChanged, this, &PromoScreen::showCarts);
    connect(m_back, &QToolButton::clicked, this, [&items, this] {
        // Going back drops the chosen items, so they cannot turn up under another type. The typed
        // texts stay, unlike after a successful save.
        items.removeAllCartHadiah();
        items.removeAllCartPromo();
        chooseType(QString());
    });
    connect(m_addAcuan, &QPushButton::clicked, this, [] {
        // Two empty optionals open the sheet for a new line; openLineOptions() passes an item and
        // its quantity instead. The last argument is true for reference items and false for gifts.
        MasterListPage::openSheet(new AddPromoScreen(std::nullopt, std::nullopt, true),
                                  MasterListPage::widthShare(sheetShare));
    });
    connect(m_addHadiah, &QPushButton::clicked, this, [] {
        MasterListPage::openSheet(new AddPromoScreen(std::nullopt, std::nullopt, false),
                                  MasterListPage::widthShare(sheetShare));
    });
    connect(m_save, &QPushButton::clicked, this, &PromoScreen::save);
    connect(m_acuanTable, &RecordTableView::rowActivated, this, &PromoScreen::openLineOptions);
    connect(m_hadiahTable, &RecordTableView::rowActivated, this, &PromoScreen::confirmGiftRemoval);

    // The carts belong to the provider and may already hold items when the page is built, so they
    // are shown at once and not only after the first signal.
    showType();
    showCarts();
    // The page does not wait for the items; it is usable while they load.
    startDetached(items.getAllData());
}

// An empty type leads back to the cards. Fields and carts are left alone, so a caller that wants
// them empty clears them first.
void PromoScreen::chooseType(const QString &type)
{
    m_type = type;
    showType();
}

// Lets Enter choose the focused card when the button itself leaves that key unhandled and it
// passes up to the page. click() takes the same path as the mouse, and returning without the base
// call consumes the key. Other keys, and Enter with the focus elsewhere, get the usual handling.
void PromoScreen::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    for (QToolButton *card : {m_barangCard, m_potonganCard}) {
        if (enter && focusWidget() == card) {
            card->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void PromoScreen::showType()
{
    const bool chosen = !m_type.isEmpty();
    // The stack is switched before the focus is set below, because a widget on a hidden page
    // cannot take the focus at once.
    m_stack->setCurrentIndex(chosen ? 1 : 0);
    m_hadiahSection->setVisible(m_type == barang);
    m_typePotongan->setVisible(m_type == potongan);
    m_nilai->setVisible(m_type == potongan);
    // The state of the reference "+" button depends on the type as well as on the cart, so it is
    // worked out again here.
    showCarts();
    if (chosen)
        m_addAcuan->setFocus(Qt::OtherFocusReason);
    else
        m_barangCard->setFocus(Qt::OtherFocusReason);
}

// Refills both tables and decides whether another reference item may be added. For a price cut, an
// empty cart leaves "+" enabled and one line disables it until that line is removed; for a gift
// promotion it stays enabled.
void PromoScreen::showCarts()
{
    const ItemProvider &items = Providers::get<ItemProvider>();
    m_acuanModel->setRecords(items.cartPromo());
    m_hadiahModel->setRecords(items.cartHadiah());
    // A price cut applies to one reference item.
    m_addAcuan->setEnabled(m_type != potongan || items.cartPromo().empty());
}

void PromoScreen::openLineOptions(int row)
{
    // A copy, because the row number could mean another line once the cart changes while the
    // dialog is open. The button handlers capture this copy too.
    const BarangModelPromoTemp line = m_acuanModel->recordAt(row);
    auto *dialog = new OverlayDialog(this);
    dialog->setClosesOnBarrierClick(false);
    dialog->setWindowTitle(QStringLiteral("Opsi Barang"));
    auto *title = new QLabel(QStringLiteral("Opsi Barang"));
    title->setFont(Constant::title());
    auto *text = new QLabel(QStringLiteral("Silahkan pilih aksi yang akan dilakukan.."));
    text->setFont(Constant::normal());
    auto *edit = new TextButton(QStringLiteral("Edit"), Constant::red());
    auto *remove = new TextButton(QStringLiteral("Hapus"), Constant::red());
    auto *cancel = new TextButton(QStringLiteral("Batal"), QColor(0x33, 0x33, 0x33));
    auto *buttons = new QHBoxLayout;
    // Equal stretches before, between and after the buttons spread them evenly over the card.
    for (QPushButton *button : {edit, remove, cancel}) {
        buttons->addStretch(1);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    dialog->cardLayout()->addWidget(title);
    dialog->cardLayout()->addWidget(text);
    dialog->cardLayout()->addLayout(buttons);
    dialog->card()->setMinimumWidth(360);

    connect(edit, &QPushButton::clicked, dialog, [dialog, line] {
        // The dialog is closed first, so the sheet does not open while a modal dialog still blocks
        // the page.
        dialog->accept();
        MasterListPage::openSheet(new AddPromoScreen(line.barangModel, line.qty, true),
                                  MasterListPage::widthShare(sheetShare));
    });
    connect(remove, &QPushButton::clicked, dialog, [dialog, line] {
        Providers::get<ItemProvider>().removeCartPromo(line.barangModel);
        dialog->accept();
    });
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // open() returns at once instead of waiting for an answer, so the focus can be set on the
    // dialog already shown; the choice arrives through the connections above.
    dialog->open();
    edit->setFocus(Qt::OtherFocusReason);
}

void PromoScreen::confirmGiftRemoval(int row)
{
    // Copied for the same reason as in openLineOptions(): the handler removes this gift, whatever
    // the row holds by then.
    const BarangModel gift = m_hadiahModel->recordAt(row);
    auto *dialog = new ConfirmationDialog(this, QStringLiteral("Hapus Barang"),
                                          QStringLiteral("Anda yakin akan menghapus barang ini ?"),
                                          QStringLiteral("Hapus"));
    dialog->setClosesOnBarrierClick(false);
    connect(dialog->confirmButton(), &QPushButton::clicked, dialog, [dialog, gift] {
        Providers::get<ItemProvider>().removeCartHadiah(gift);
        dialog->accept();
    });
    dialog->open();
    dialog->confirmButton()->setFocus(Qt::OtherFocusReason);
}

// Returns the message of the first rule the form breaks, or nothing when it can be saved. It
// changes nothing and shows nothing; save() does the reporting.
std::optional<QString> PromoScreen::firstFailure() const
{
    const ItemProvider &items = Providers::get<ItemProvider>();
    const QString dateText = m_batasPromo->lineEdit()->text();
    // All conditions are evaluated before the loop, so each must cope with bad input on its own.
    // Order picks the message: an empty date fails both date rules but gets the first one's text.
    // Rules on gifts or the price cut also test the type, so a hidden field cannot block saving.
    const struct {
        bool failed;
        const char *message;
    } checks[] = {
        {!promoinput::positiveNumber(m_batasKuota->text()), "Batas Kuota Tidak Boleh Kosong / 0"},
        {dateText.isEmpty(), "Tanggal Batas Promo Tidak Boleh Kosong"},
        {!promoinput::validLastDay(dateText), "Tanggal Batas Promo Tidak Valid"},
        {m_deskripsi->text().isEmpty(), "Deskripsi Tidak Boleh Kosong"},
        {!promoinput::positiveNumber(m_kuota->text()), "Kuota Tidak Boleh Kosong / 0"},
        {items.cartPromo().empty(), "Barang Acuan Tidak Boleh Kosong / 0"},
        {m_type == barang && items.cartHadiah().empty(), "Barang Hadiah Tidak Boleh Kosong"},
        {m_type == potongan && m_kind.isEmpty(), "Type Potongan Tidak Boleh Kosong"},
        {m_type == potongan && m_nilai->text().isEmpty(), "Nilai Hadiah Tidak Boleh Kosong"},
        {m_type == potongan && m_kind == persen && Helper::getNumberOnly(m_nilai->text()) > 100,
         "Nilai Persen Maksimal 100"},
    };
    // For a "Persen" price cut, 100 passes the last rule and 101 fails it; an amount in "Rp" has
    // no upper limit here.
    for (const auto &check : checks)
        if (check.failed) return QString::fromUtf8(check.message);
    return std::nullopt;
}

// Gathers the fields and carts into one promotion. firstFailure() must have returned nothing for
// the same input, because the numbers and the date are dereferenced without a test, and an empty
// optional there is undefined behaviour.
PromoModel PromoScreen::promoFromEntry() const
{
    const ItemProvider &items = Providers::get<ItemProvider>();
    PromoModel promo;
    promo.deskripsi = m_deskripsi->text();
    promo.type = m_type;
    promo.typePromo = m_kind;
    // A gift promotion carries no price cut and a price cut no gifts, whatever the hidden field or
    // cart still holds from an earlier entry: a till would apply both.
    if (m_type == potongan) promo.valuePromo = Helper::getNumberOnly(m_nilai->text());
    // The parser drops the thousands separators: "1,500" is stored as 1500.
    promo.kuota = *promoinput::positiveNumber(m_kuota->text());
    promo.batasKuota = *promoinput::positiveNumber(m_batasKuota->text());
    promo.berlakuPromo = Helper::convertDateOnly(*promoinput::validLastDay(m_batasPromo->lineEdit()->text()));
    // Reference lines carry the quantity that triggers the promotion; the gifts below are sent
    // without one.
    for (const BarangModelPromoTemp &line : items.cartPromo())
        promo.listBarang.push_back(promoItem(line.barangModel, line.barangModel.kodeBarang, line.qty));
    if (m_type == barang)
        for (const BarangModel &gift : items.cartHadiah())
            promo.listHadiah.push_back(promoItem(gift, gift.barcode, std::nullopt));
    return promo;
}

void PromoScreen::save()
{
    // Without a type the form is not on screen and there is no promotion to build.
    if (m_type.isEmpty()) return;
    // A number field beyond its limit stops the save before the other rules are checked, with no
    // toast from this method.
    if (!promosection::withinLimit(m_kuota) || !promosection::withinLimit(m_batasKuota)) return;
    if (const std::optional<QString> failure = firstFailure()) {
        Toast::error(*failure);
        return;
    }
    // The promotion is complete before the request starts, so later edits to the form or carts do
    // not alter what is sent. The returned task is dropped and the coroutine runs on by itself.
    create(this, promoFromEntry());
}

// Static, with its parameters taken by value: they live in the coroutine's frame after save() has
// returned, and the QPointer turns null if the page is destroyed during the request.
QCoro::Task<void> PromoScreen::create(QPointer<PromoScreen> page, PromoModel promo)
{
    PromoProvider &promos = Providers::get<PromoProvider>();
    co_await promos.createPromo(std::move(promo));
    // Without the page there is no form to clear, and no toast is shown for either outcome. The
    // request itself has already finished by then.
    if (!page) co_return;
    // The outcome is read from the provider's state after the wait. Anything but `loaded` counts
    // as a failure and leaves fields and carts as they are, so the user can press "Simpan" again.
    if (promos.createState() != RequestState::loaded) {
        Toast::error(QStringLiteral("Gagal Menambahkan data Promo"));
        co_return;
    }
    Toast::success(QStringLiteral("Tambah Promo Berhasil"));
    page->clearAfterSave();
}

// Empties the entry after a stored promotion, so the same items and texts are not sent twice by
// accident. The kind of price cut is not reset: the dropdown and m_kind are both left untouched.
void PromoScreen::clearAfterSave()
{
    ItemProvider &items = Providers::get<ItemProvider>();
    items.removeAllCartHadiah();
    items.removeAllCartPromo();
    for (CustomFormField *field : {m_deskripsi, m_nilai, m_kuota, m_batasKuota})
        field->setText(QString());
    m_batasPromo->lineEdit()->clear();
    // Comes last, so the cards reappear when the form behind them is already blank.
    chooseType(QString());
}
