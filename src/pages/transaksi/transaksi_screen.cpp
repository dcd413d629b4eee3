/*
 * Enters stock movements: a kind is chosen, its cart filled by scanning, then booked and its
 * receipt printed. Choosing requests an invoice number, showKind fits the form to the kind, lookUp
 * and setItemData fill the line fields, addLine moves them into the cart and save sends it. Carts
 * and number live in the shared TransactionProvider and outlast the page. The form shows only
 * while there is both a number and m_kind. An application-wide event filter catches scans that
 * arrive where no field wants them, and coroutines test their QPointer to the page after waiting.
 */
#include "pages/transaksi/transaksi_screen.h"

#include "core/navigator_service.h"
#include "core/theme.h"
#include "domain/services/pdf/document_printer.h"
#include "domain/services/shared_preferences_service.h"
#include "domain/services/toast.h"
#include "pages/master/add_barang_screen.h"
#include "pages/master/label_print_dialog.h"
#include "pages/transaksi/ambilbarang_rusak_dialog.h"
#include "pages/transaksi/bukti_terima_barang.h"
#include "pages/transaksi/cart_line_dialog.h"
#include "pages/transaksi/transaction_selector.h"
#include "pages/transaksi/transaksi_kind.h"
#include "platform/screen_util.h"
#include "provider/condition_provider.h"
#include "provider/item_provider.h"
#include "provider/providers.h"
#include "provider/service_call.h"
#include "provider/transaction_provider.h"
#include "utility/constant.h"
#include "utility/helper.h"
#include "utility/quantity_limit.h"
#include "widgets/custom_button.h"
#include "widgets/custom_dropdown_with_suffix_button.h"
#include "widgets/custom_form_field.h"
#include "widgets/dialog_answer.h"
#include "widgets/dropdown_base.h"
#include "widgets/field_box.h"
#include "widgets/kit_icon.h"
#include "widgets/overlay_dialog.h"
#include "widgets/record_table_model.h"
#include "widgets/record_table_view.h"
#include "widgets/side_sheet.h"
#include "widgets/window_layers.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

constexpr double sheetShare = 0.44;
constexpr double bonExtWidth = 100;

qint64 digitsOf(const CustomFormField *field)
{
    return Helper::getNumberOnly(field->text());
}

// Empty when the product doesn't fit into 64 bits, as can happen with a barcode in the quantity:
// 9,000,000,000,000 times 2,000,000 is 1.8e19, above the limit of about 9.2e18.
std::optional<qint64> checkedProduct(qint64 a, qint64 b)
{
    qint64 product = 0;
    if (__builtin_mul_overflow(a, b, &product)) return std::nullopt;
    return product;
}

QString totalsText(const StockMovementCart::Totals &totals)
{
    return QStringLiteral("Jumlah Baris : %1     Total Qty : %2     Total Jumlah : %3")
        .arg(formatNumber(totals.lines), formatNumber(totals.qty), formatNumber(totals.amount));
}

// The whole style sheet is set each time, so a value of zero or more also takes away the red left
// by an earlier item. The rule names the disabled state because the stock field it is used for
// can't be edited.
void showNegativeInRed(CustomFormField *field, qint64 value)
{
    const QString red =
        QStringLiteral("QLineEdit, QLineEdit:disabled { color: %1; }").arg(Constant::red().name());
    field->lineEdit()->setStyleSheet(FieldBox::lineEditStyleSheet() + (value < 0 ? red : QString()));
}

// Typed into a field that takes no text (a dialog's buttons), the keys can only be a scan.
bool isPlainEnter(const QKeyEvent *key)
{
    // Enter on the number pad carries KeypadModifier, so that one is masked out; with Shift, Ctrl
    // or Alt held the key doesn't count as plain.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool takesText(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
}

// Makes a new model for each kind shown, since the columns are handed over at construction: five
// for adding stock, and the condition as a sixth for kinds that move existing stock.
RecordTableModel<CartBarangModel> *cartModelFor(const TransaksiKind &kind, QObject *parent)
{
    using Column = RecordTableModel<CartBarangModel>::Column;
    std::vector<Column> columns = {
        {.heading = "Kode", .text = [](const CartBarangModel &line) { return line.barcode; }},
        {.heading = "Nama Barang",
         .text =
             [](const CartBarangModel &line) {
                 return line.barangModel ? line.barangModel->namaBarang : QStringLiteral("-");
             }},
        {.heading = "Qty",
         .text = [](const CartBarangModel &line) { return QString::number(line.qty); },
         .numeric = true},
        // The unit, as the heading says; the price is on the receipt.
        {.heading = "Satuan", .text = [](const CartBarangModel &line) { return line.kodeSatuan; }},
        {.heading = "Jumlah",
         .text = [](const CartBarangModel &line) { return formatNumber(line.jumlah); },
         .numeric = true},
    };
    if (kind.movesExistingStock())
        columns.push_back(
            {.heading = "Kondisi", .text = [](const CartBarangModel &line) { return line.kondisi; }});
    return new RecordTableModel<CartBarangModel>(std::move(columns), RunningNumber::position, nullptr,
                                                 parent);
}

} // namespace

TransaksiScreen::TransaksiScreen(QWidget *parent)
    : QWidget(parent), m_transactions(Providers::get<TransactionProvider>()),
      m_items(Providers::get<ItemProvider>())
{
    m_selector = new TransactionSelector;
    m_form = buildEntryForm();
    m_stack = new QStackedWidget;
    m_stack->addWidget(m_form);
    m_stack->addWidget(m_selector);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    connect(m_selector, &TransactionSelector::chosen, this, &TransaksiScreen::chooseKind);
    connect(&m_transactions, &TransactionProvider::changed, this, &TransaksiScreen::showInvoice);
    m_dialogFieldScan.clock.start();
    // Installed on the application because the page's own filter would not see keys sent to its
    // buttons, its table or a dialog. The destructor takes it off again.
    qApp->installEventFilter(this);
    auto *saveKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    // Works while the focus is on the page or a widget inside it. A repeated Ctrl+S during a save
    // does nothing, as save tests m_saving.
    saveKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(saveKey, &QShortcut::activated, this, [this] { startDetached(save(this)); });

    // Made again after the lock screen, the page takes back the entry it held, so the cart can
    // simply be saved again; opened from the menu, it starts at the selector, and the cart of each
    // kind comes back when that kind is chosen.
    const auto kept = m_transactions.takeKeptEntry();
    const TransaksiKind *keptKind = kept ? TransaksiKind::byCode(kept->kind) : nullptr;
    if (keptKind && kept->userId == SharedPreferencesService().getUserID() &&
        !m_transactions.invoice().isEmpty()) {
        // These may be set before showKind, which clears the fields of a line but leaves both of
        // these alone.
        m_bonExt->setText(kept->noExt);
        m_keterangan = kept->alasan;
        showKind(*keptKind);
    } else {
        // An unknown kind, another user or a missing number means there is nothing to take back;
        // without a number showInvoice shows the selector.
        m_transactions.clearInvoice();
    }
    // Loads the items in the background, and the page doesn't wait for them.
    startDetached(m_items.getAllData());
    showInvoice();
}

// Keeps the entry only when the lock screen is the current route, which tells a page closed by
// locking from one that was left. The cart isn't part of it, as the provider holds that already;
// m_kind is null while the selector shows, and then nothing is kept.
TransaksiScreen::~TransaksiScreen()
{
    qApp->removeEventFilter(this);
    if (m_kind && NavigatorService::navigatorKey().currentRoute() == NavigatorService::lockScreenRoute)
        m_transactions.keepEntry(TransactionProvider::KeptEntry{m_kind->code, m_bonExt->text(), m_keterangan,
                                                                SharedPreferencesService().getUserID()});
}

// Builds once what the kinds share. The item drop-down and the cart's model differ by kind and
// come from showKind, so both are missing until a kind is shown. The widgets start without a
// parent and get one when their layout is set on the form.
QWidget *TransaksiScreen::buildEntryForm()
{
    auto *form = new QWidget;

    m_back = new QToolButton;
    m_back->setIcon(KitIcon::chevronLeft(Constant::red()));
    m_back->setToolTip(QStringLiteral("Kembali"));
    m_back->setAutoRaise(true);
    m_title = new QLabel(TransaksiKind::all().front().caption);
    m_title->setFont(Constant::title());
    m_invoice = new QLabel;
    m_invoice->setFont(Constant::normal());
    m_invoice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_booked = new QLabel;
    m_booked->setFont(Constant::normal());
    m_booked->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *titles = new QVBoxLayout;
    titles->addWidget(m_title);
    titles->addWidget(m_invoice);
    titles->addWidget(m_booked);
    m_printLabels = new CustomButton(QStringLiteral("Cetak Label"), Constant::grey());
    m_printLabels->hide();
    connect(m_printLabels, &QPushButton::clicked, this,
            [this] { LabelPrintDialog::ask(this, m_bookedLabels); });
    auto *header = new QHBoxLayout;
    header->addWidget(m_back);
    header->addLayout(titles);
    header->addStretch(1);
    header->addWidget(m_printLabels);

    m_bonExt = new CustomFormField(QStringLiteral("Bon Ext"),
                                   CustomFormField::Options{.width = ScreenUtil::w(bonExtWidth)});
    // Barcodes are matched exactly as scanned.
    m_scan = new CustomFormField(
        QStringLiteral("Scan Barcode"),
        CustomFormField::Options{.allCaps = false, .onSubmit = [this](const QString &) { lookUpBarcode(); }});
    // An empty place beside the scan field, where showKind puts the drop-down of the kind.
    m_itemSlot = new QHBoxLayout;
    m_itemSlot->setContentsMargins(0, 0, 0, 0);
    auto *scanRow = new QHBoxLayout;
    scanRow->addWidget(m_scan, 1);
    scanRow->addLayout(m_itemSlot, 2);

    const auto recompute = [this](const QString &) { recomputeJumlah(); };
    // Enter adds the line, and addLine returns the focus to the scan field, so scan, quantity and
    // Enter can follow each other without the mouse.
    m_qty = new CustomFormField(QStringLiteral("Qty"),
                                CustomFormField::Options{.number = true,
                                                         .onChange = recompute,
                                                         .onSubmit = [this](const QString &) { addLine(); }});
    // Shown as the record has it: a number field would drop the minus of a negative stock.
    m_qtyTersedia = new CustomFormField(QStringLiteral("Qty Tersedia"),
                                        CustomFormField::Options{.allCaps = false, .isEnabled = false});
    m_satuan = new CustomFormField(QStringLiteral("Satuan"), CustomFormField::Options{.isEnabled = false});
    m_hargaJual = new CustomFormField(QStringLiteral("Harga Jual"),
                                      CustomFormField::Options{.number = true, .onChange = recompute});
    m_jumlah = new CustomFormField(QStringLiteral("Jumlah"),
                                   CustomFormField::Options{.number = true, .isEnabled = false});
    // The condition stays for the next lines of the kind until another is chosen.
    m_kondisiDropdown = new CustomDropdown<KondisiModel>(QStringLiteral("Kondisi"), std::nullopt,
                                                         [this](KondisiModel chosen) {
                                                             m_kondisi = chosen;
                                                             m_kondisiDropdown->setSelectedItem(chosen);
                                                             focusScan();
                                                         });
    auto *lineRow = new QHBoxLayout;
    for (QWidget *field : std::initializer_list<QWidget *>{m_qty, m_qtyTersedia, m_satuan, m_hargaJual,
                                                           m_jumlah, m_kondisiDropdown})
        lineRow->addWidget(field, 1);

    m_add = new CustomButton(QStringLiteral("Tambah"), Theme::primary());
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    m_cartTable = new RecordTableView;
    m_cartTotals = new QLabel;
    m_cartTotals->setFont(Constant::normal());
    m_save = new CustomButton(QStringLiteral("Simpan"), Theme::primary());
    auto *footer = new QHBoxLayout;
    footer->addWidget(m_cartTotals, 1);
    footer->addWidget(m_save);

    auto *layout = new QVBoxLayout(form);
    layout->addLayout(header);
    layout->addWidget(m_bonExt, 0, Qt::AlignLeft);
    layout->addLayout(scanRow);
    layout->addLayout(lineRow);
    layout->addWidget(m_add, 0, Qt::AlignRight);
    layout->addWidget(divider);
    layout->addWidget(m_cartTable, 1);
    layout->addLayout(footer);

    connect(m_back, &QToolButton::clicked, this, &TransaksiScreen::goBack);
    connect(m_add, &QPushButton::clicked, this, &TransaksiScreen::addLine);
    connect(m_save, &QPushButton::clicked, this, [this] { startDetached(save(this)); });
    connect(m_cartTable, &RecordTableView::rowActivated, this, &TransaksiScreen::openLine);
    return form;
}

void TransaksiScreen::chooseKind(int index)
{
    // A second click while a number is being requested is ignored, so only one request from the
    // selector runs at a time.
    if (m_choosing || index < 0 || index >= int(TransaksiKind::all().size())) return;
    // The note of the last booking and its labels go when the user picks a kind. A save calls
    // requestInvoice directly instead, so they stay visible while the next entry begins.
    clearBooked();
    startDetached(requestInvoice(this, &TransaksiKind::all()[size_t(index)]));
}

// Needs m_kind to be set. The reference leads to the provider's own cart for that code, so changes
// made through it remain when the page is gone.
StockMovementCart &TransaksiScreen::cart() const
{
    return m_transactions.cart(m_kind->code);
}

// Uses the page before the first wait, so callers pass a living one. The kind is a bare pointer
// held across the wait, which works because it points into the static table of kinds.
QCoro::Task<void> TransaksiScreen::requestInvoice(QPointer<TransaksiScreen> page, const TransaksiKind *kind)
{
    page->m_choosing = true;
    TransactionProvider &transactions = page->m_transactions;
    // Calls the request stored with the kind through its member pointer. It returns nothing; its
    // result is read from invoice() afterwards.
    co_await (transactions.*kind->requestInvoice)();
    if (!page) co_return;
    page->m_choosing = false;
    // Without a number the selector stays, and the card can be chosen again.
    if (transactions.invoice().isEmpty()) co_return;
    page->showKind(*kind);
}

void TransaksiScreen::showKind(const TransaksiKind &kind)
{
    // Compared by address, as each kind exists once in the table. The same kind again, as after a
    // booking, keeps the condition and a kept scan; another kind drops both, because they belong
    // to the earlier entry.
    if (m_kind != &kind) {
        m_kondisi.reset();
        m_kondisiDropdown->clearSelection();
        m_pendingScan.clear();
    }
    m_kind = &kind;
    m_title->setText(kind.caption);

    // The two sorts of kind need different drop-down classes, so the old widget is replaced and
    // not refilled. On the first call the pointer is null and nothing is deleted.
    delete m_itemDropdown;
    const QString label = QStringLiteral("Kode Barcode");
    const auto choose = [this](BarangModel item) { setItemData(item); };
    // Emptied before loading starts, so lookupList answers "not there yet" and scans are kept,
    // instead of being searched in a list from an earlier visit.
    m_damaged.reset();
    if (kind.fromDamagedGoods) {
        m_itemDropdown = new CustomDropdown<BarangModel>(label, std::nullopt, choose);
        m_itemDropdown->setGetData(loadDamagedGoods(this));
    } else {
        auto *withAdd = new CustomDropdownWithSuffixButton<BarangModel>(
            label, KitIcon::addCard(Qt::black), [this] { startDetached(addNewItem(this)); }, std::nullopt,
            choose);
        withAdd->setButtonTooltip(QStringLiteral("Tambah Data Barang"));
        m_itemDropdown = withAdd;
        m_itemDropdown->setGetData(m_items.getDropdown());
    }
    m_itemSlot->addWidget(m_itemDropdown);
    // Tab follows the order of creation unless told otherwise, and this drop-down is newer than
    // its neighbours. The order wanted is scan, item, quantity.
    setTabOrder(m_scan->lineEdit(), m_itemDropdown);
    setTabOrder(m_itemDropdown, m_qty->lineEdit());

    m_kondisiDropdown->setVisible(kind.movesExistingStock());
    if (kind.movesExistingStock())
        m_kondisiDropdown->setGetData(Providers::get<ConditionProvider>().getDropdown());

    // The table changes to the new model before the old one is deleted, so it never refers to a
    // deleted model.
    RecordTableModel<CartBarangModel> *previous = m_cartModel;
    m_cartModel = cartModelFor(kind, this);
    m_cartTable->setModel(m_cartModel);
    delete previous;
    // A fresh form: nothing of an item looked up but not added stays behind.
    clearLineFields();
    showCart();
    showInvoice();
    focusScan();
    // The same kind again after a booking: a scan kept during its dialog is looked up now.
    lookUpKeptScan();
}

// Serves two readers with one request: the result goes to the drop-down, and a copy stays in
// m_damaged for barcode lookups. If the page is gone after the wait, the list is still returned
// but nothing is stored.
QCoro::Task<std::vector<BarangModel>> TransaksiScreen::loadDamagedGoods(QPointer<TransaksiScreen> page)
{
    ItemProvider &items = page->m_items;
    std::vector<BarangModel> damaged = co_await items.getDropdownHancur();
    if (page) {
        page->m_damaged = damaged;
        // A scan made before the list was there can be looked up now.
        page->lookUpKeptScan();
    }
    co_return damaged;
}

void TransaksiScreen::showInvoice()
{
    const QString &invoice = m_transactions.invoice();
    m_invoice->setText(QStringLiteral("No Transaksi : ") + invoice);
    QWidget *shown = invoice.isEmpty() || !m_kind ? static_cast<QWidget *>(m_selector) : m_form;
    // This runs at each change the provider reports. Without the early return, any of them would
    // pull the focus into the scan field while something is being typed elsewhere.
    if (m_stack->currentWidget() == shown) return;
    m_stack->setCurrentWidget(shown);
    if (shown == m_form)
        m_scan->lineEdit()->setFocus(Qt::OtherFocusReason);
    else
        m_selector->setFocus(Qt::OtherFocusReason);
}

void TransaksiScreen::showCart()
{
    if (!m_cartModel || !m_kind) return;
    const StockMovementCart &shown = cart();
    // Compared before setRecords, as afterwards the model would already hold the new row. Only a
    // longer cart scrolls to its end; a removal doesn't.
    const bool grew = qsizetype(shown.lines().size()) > m_cartModel->rowCount();
    m_cartModel->setRecords(shown.lines());
    m_cartTotals->setText(totalsText(shown.totals()));
    if (grew) m_cartTable->scrollToBottom();
}

// A null pointer means the damaged goods aren't loaded yet, which differs from an empty list,
// where a barcode is simply not found. The pointer into m_damaged holds only until showKind resets
// it.
const std::vector<BarangModel> *TransaksiScreen::lookupList() const
{
    if (m_kind && m_kind->fromDamagedGoods) return m_damaged ? &*m_damaged : nullptr;
    return &m_items.list();
}

void TransaksiScreen::lookUpBarcode()
{
    lookUp(m_scan->text());
}

void TransaksiScreen::lookUp(const QString &barcode)
{
    const std::vector<BarangModel> *items = lookupList();
    if (!items) {
        // Looked up when the damaged goods arrive; a scan meanwhile replaces this one.
        m_pendingScan = barcode;
        // Selected, so the next scan overwrites this one in the field as well.
        m_scan->lineEdit()->selectAll();
        return;
    }
    // Matches the exact text. An empty barcode finds nothing, even if an item has an empty barcode
    // itself.
    const auto found = std::ranges::find_if(*items, [&barcode](const BarangModel &item) {
        return !barcode.isEmpty() && item.barcode == barcode;
    });
    if (found == items->end()) {
        Toast::error(QStringLiteral("Barcode Tidak Ditemukan"));
        // The barcode may have been caught by the event filter or kept from a dialog and never
        // have stood in the field; written here, the user sees which one failed.
        m_scan->setText(barcode);
        focusScan();
        return;
    }
    setItemData(*found);
}

void TransaksiScreen::focusScan()
{
    // The next scan replaces what the field holds instead of being appended to it.
    m_scan->lineEdit()->setFocus(Qt::OtherFocusReason);
    m_scan->lineEdit()->selectAll();
}

void TransaksiScreen::afterDialog()
{
    // The focus is set first, because a successful lookup moves it on to the quantity, where it
    // has to stay.
    focusScan();
    lookUpKeptScan();
}

void TransaksiScreen::lookUpKeptScan()
{
    // May be called at any time: it acts only with a kept scan, a loaded list and no overlay
    // dialog on top. The exchange empties m_pendingScan before the lookup, so one scan is looked
    // up once.
    if (!m_pendingScan.isEmpty() && lookupList() && !qobject_cast<OverlayDialog *>(WindowLayers::top()))
        lookUp(std::exchange(m_pendingScan, QString()));
}

bool TransaksiScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the events of the whole application, so everything but key presses while the
    // form shows is let through first.
    if (event->type() != QEvent::KeyPress || m_stack->currentWidget() != m_form || !isVisible()) return false;
    auto *receiver = qobject_cast<QWidget *>(watched);
    QWidget *focus = QApplication::focusWidget();
    // Qt offers a key to the window object before the focused widget. That object is no QWidget
    // and is passed over here, so a character isn't collected twice.
    if (!receiver || !focus || receiver->window() != window()) return false;
    // The page and an overlay dialog above it are told apart because a scan during a dialog is
    // kept, while one on the page is looked up at once.
    const bool inDialog = qobject_cast<OverlayDialog *>(WindowLayers::top());
    const bool onPage = isAncestorOf(focus);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (auto *field = qobject_cast<QLineEdit *>(focus); inDialog && field)
        return takeScanOutOfDialogField(field, key);
    // Text fields take what is typed; a drop-down searches for it.
    if (!(inDialog || onPage) || takesText(focus) || qobject_cast<DropdownBase *>(focus)) return false;

    // Anywhere else (a button, the cart, a dialog's buttons) a scanner's digits mean nothing and
    // its Enter would press something: they are kept and looked up as a scan, after the dialog.
    const bool enter = isPlainEnter(key);
    // Collected characters before Enter make it the end of a scan: 8, 9, 9 and Enter on a button
    // look up "899" and don't press it. With nothing collected, Enter goes on to the button case
    // below.
    if (enter && !m_scanKeys.isEmpty()) {
        QString scanned = std::exchange(m_scanKeys, QString());
        if (inDialog)
            m_pendingScan = std::move(scanned);
        else
            lookUp(scanned);
        return true;
    }
    // Outside a dialog a button ignores Enter; a keyboard user expects it to press.
    if (auto *button = qobject_cast<QAbstractButton *>(focus); enter && button && onPage) {
        button->click();
        return true;
    }
    // Only single letters and digits are collected. Shift is allowed, as capitals need it; space,
    // arrows and shortcuts with Ctrl, Alt or Meta keep their usual effect.
    const QString text = key->text();
    if (text.size() != 1 || !text.front().isLetterOrNumber() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    m_scanKeys += text;
    return true;
}

// A dialog's text field takes what a person types; a scanner's burst ending with Enter is taken
// back out of it and kept as a scan, looked up after the dialog, so a barcode never becomes a
// remark.
bool TransaksiScreen::takeScanOutOfDialogField(QLineEdit *field, const QKeyEvent *key)
{
    DialogFieldScan &scan = m_dialogFieldScan;
    // Time since the page was made, in milliseconds. The burst is given the moment of each key, as
    // speed is what marks a scanner.
    const qint64 now = scan.clock.elapsed();
    if (isPlainEnter(key)) {
        QString scanned = scan.burst.enter(now);
        // No scan was recognised, or it began in another field: the Enter is a person's and goes
        // on to the dialog.
        if (scanned.isEmpty() || field != scan.field) return false;
        // As an edit, so that whoever follows the field's edits hears of it.
        field->selectAll();
        // Each character was let through to the field as it came, so the whole text is replaced by
        // what stood there before. With "rusak" in the field and a burst of 899, "rusak899"
        // becomes "rusak" again, and the cursor returns to its place.
        field->insert(scan.textBefore);
        field->setCursorPosition(scan.cursorBefore);
        m_pendingScan = std::move(scanned);
        return true;
    }
    const QString text = key->text();
    if (text.size() != 1 || !text.front().isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // Backspace, arrows and shortcuts are a person's keys and break off a burst, but still
        // reach the field.
        scan.burst.reset();
        return false;
    }
    // Characters typed into two fields must not join into one barcode.
    if (field != scan.field) scan.burst.reset();
    // On a true answer the field is remembered as it is now. The filter runs before the field
    // receives the key, so this text doesn't contain the character yet.
    if (scan.burst.key(text.front(), now)) {
        scan.field = field;
        scan.textBefore = field->text();
        scan.cursorBefore = field->cursorPosition();
    }
    return false;
}

// Reached from a found barcode and from a choice in the drop-down; both leave the same state, with
// m_item set and the keyboard in the quantity, ready for Enter.
void TransaksiScreen::setItemData(const BarangModel &item)
{
    m_satuan->setText(item.kodeSatuan.isEmpty() ? QStringLiteral("-") : item.kodeSatuan);
    // As the record has it: a stock below zero (sold before it was booked in) shows so, in red.
    m_qtyTersedia->setText(QString::number(item.qty));
    showNegativeInRed(m_qtyTersedia, item.qty);
    m_hargaJual->setText(Helper::formatCurrencyIDR(item.hargaJual));
    // After the price, as the amount is made from the new price and whatever quantity the field
    // already holds.
    recomputeJumlah();
    m_qty->lineEdit()->setFocus(Qt::OtherFocusReason);
    m_qty->lineEdit()->selectAll();
    m_scan->setText(QString());
    m_item = item;
    if (m_itemDropdown) m_itemDropdown->setSelectedItem(item);
}

// A price of 15000 and a quantity of 2 give 30000. If the product overflows, the field is left
// empty instead of showing a wrong amount.
void TransaksiScreen::recomputeJumlah()
{
    const std::optional<qint64> amount = checkedProduct(digitsOf(m_hargaJual), digitsOf(m_qty));
    m_jumlah->setText(amount ? Helper::formatCurrencyIDR(*amount) : QString());
}

void TransaksiScreen::addLine()
{
    if (!m_kind) return;
    const qint64 qty = digitsOf(m_qty);
    // Far above any real quantity: a barcode scanned into "Qty". Never booked, and the next scan
    // goes where it belongs.
    if (qty > QuantityLimit::max) {
        Toast::error(QuantityLimit::exceededMessage);
        m_qty->setText(QString());
        recomputeJumlah();
        focusScan();
        return;
    }
    // Enter without an item, as on an empty form, leads back to the scan field without a message.
    if (!m_item) {
        focusScan();
        return;
    }
    // The cart judges the entry itself and returns a reason if it refuses. The price is taken from
    // the field, so one changed by hand applies to this line.
    const std::optional<StockMovementCart::Refusal> refusal =
        cart().add(StockMovementCart::Entry{.item = *m_item,
                                            .qty = qty,
                                            .price = digitsOf(m_hargaJual),
                                            .kondisi = m_kondisi,
                                            .noExt = m_bonExt->text()});
    // The fields stay filled after a refusal, so the entry can be put right and added again.
    if (refusal) {
        Toast::error(StockMovementCart::message(*refusal));
        return;
    }
    showCart();
    clearLineFields();
    focusScan();
}

// Empties what belongs to one line. The condition and "Bon Ext" are left, as they carry over to
// the next lines.
void TransaksiScreen::clearLineFields()
{
    for (CustomFormField *field : {m_qty, m_hargaJual, m_jumlah, m_satuan, m_scan, m_qtyTersedia})
        field->setText(QString());
    // Zero stands for "not negative" here and takes away the red of the last item.
    showNegativeInRed(m_qtyTersedia, 0);
    m_item.reset();
    if (m_itemDropdown) m_itemDropdown->setSelectedItem(std::nullopt);
}

void TransaksiScreen::openLine(int row)
{
    startDetached(askAboutLine(this, row));
}

QCoro::Task<void> TransaksiScreen::askAboutLine(QPointer<TransaksiScreen> page, int row)
{
    auto *dialog = new CartLineDialog(page);
    dialog->open();
    const int answer = co_await dialogAnswer(dialog);
    if (!page) co_return;
    // Checked after the wait and not before, because the cart may have changed while the dialog
    // was open.
    const bool known = row >= 0 && size_t(row) < page->cart().lines().size();
    // Only the chosen row: an equal line scanned twice stays in the cart once.
    if (known && answer == CartLineDialog::hapus) {
        page->cart().take(size_t(row));
        page->showCart();
    }
    if (known && answer == CartLineDialog::edit) {
        // Editing skips afterDialog, which would move the focus from the quantity to the scan
        // field and look up a kept scan over the line being edited.
        page->editLine(size_t(row));
        // The line waits for its quantity; a scan made meanwhile waits in the scan field.
        page->m_scan->setText(std::exchange(page->m_pendingScan, QString()));
        co_return;
    }
    page->afterDialog();
}

// Moves a line from the cart back into the fields. It is no longer in the cart after this and
// returns through addLine, which checks it like a new one.
void TransaksiScreen::editLine(std::size_t position)
{
    const CartBarangModel line = cart().take(position);
    showCart();
    m_qty->setText(QString::number(line.qty));
    m_satuan->setText(line.kodeSatuan);
    m_qtyTersedia->setText(QString::number(line.qtyTersedia));
    showNegativeInRed(m_qtyTersedia, line.qtyTersedia);
    m_hargaJual->setText(QString::number(line.hargaJual));
    // Set after quantity and price, so the line's own amount stands even if filling those two
    // computed one.
    m_jumlah->setText(QString::number(line.jumlah));
    m_item = line.barangModel;
    if (m_itemDropdown) m_itemDropdown->setSelectedItem(m_item);
    // The condition of this line replaces the one chosen last and then applies to the following
    // lines too.
    m_kondisi = line.kondisiModel;
    m_kondisiDropdown->setSelectedItem(m_kondisi);
    m_qty->lineEdit()->setFocus(Qt::OtherFocusReason);
    m_qty->lineEdit()->selectAll();
}

QCoro::Task<void> TransaksiScreen::addNewItem(QPointer<TransaksiScreen> page)
{
    // Waits until the sheet is closed; the page may have been left or have changed its kind by
    // then, so both are tested before the list is loaded again.
    co_await SideSheet::right(new AddBarangScreen(std::nullopt),
                              ScreenUtil::windowSize().width() * sheetShare);
    if (!page) co_return;
    page->focusScan();
    // An item added in the sheet can be chosen at once.
    if (!page->m_itemDropdown || !page->m_kind || page->m_kind->fromDamagedGoods) co_return;
    page->m_itemDropdown->setGetData(page->m_items.getDropdown());
}

void TransaksiScreen::clearBooked()
{
    m_booked->clear();
    m_printLabels->hide();
    m_bookedLabels.clear();
}

// Returns to the selector without switching the view itself: showInvoice does so when the provider
// reports the change, as neither a number nor a kind is left.
void TransaksiScreen::goBack()
{
    // The cart stays with its kind and comes back when the kind is chosen again.
    m_kind = nullptr;
    m_transactions.clearInvoice();
    clearLineFields();
    clearBooked();
    m_supplier.reset();
}

QCoro::Task<void> TransaksiScreen::save(QPointer<TransaksiScreen> page)
{
    // The button and Ctrl+S both come here, so a second call during a save, or one without a kind,
    // ends before anything is asked or sent.
    if (!page || page->m_saving || !page->m_kind) co_return;
    TransactionProvider &transactions = page->m_transactions;
    if (page->cart().empty()) {
        Toast::error(QStringLiteral("Barang Tidak Boleh Kosong"));
        co_return;
    }
    // One submission at a time, from the first click until its receipt is printed.
    struct SavingFlag {
        QPointer<TransaksiScreen> page;
        // Runs when the coroutine ends, whichever co_return it takes, so no early exit can leave
        // the page locked against saving.
        ~SavingFlag()
        {
            if (page) page->m_saving = false;
        }
    };
    page->m_saving = true;
    const SavingFlag saving{page};
    // A copy, because goBack may set m_kind to null while the cart is on its way, and the code and
    // receipt title are needed after that.
    const TransaksiKind kind = *page->m_kind;

    if (kind.asksDestination()) {
        // The dialog starts from the remark and supplier held by the page and writes changes back
        // through the callbacks, so they are still there when it is dismissed and opened again.
        auto *dialog = new AmbilbarangRusakDialog(
            page, AmbilbarangRusakDialog::Binding{.keterangan = page->m_keterangan,
                                                  .supplier = page->m_supplier,
                                                  .onKeterangan =
                                                      [page](QString text) {
                                                          if (page) page->m_keterangan = std::move(text);
                                                      },
                                                  .onSupplier =
                                                      [page](SupplierModel supplier) {
                                                          if (page) page->m_supplier = std::move(supplier);
                                                      }});
        dialog->open();
        int destination = co_await dialogAnswer(dialog);
        if (!page) co_return;
        if (destination == AmbilbarangRusakDialog::toShop) {
            // A supplier chosen in an earlier try would otherwise be sent along with goods that go
            // to the shop.
            page->m_supplier.reset();
        } else if (destination != AmbilbarangRusakDialog::dismissed && !page->m_supplier) {
            Toast::error(QStringLiteral("Mohon Pilih Supplier Tujuan"));
            // Treated like a dismissal: nothing is sent, and the cart stays for the next try.
            destination = AmbilbarangRusakDialog::dismissed;
        }
        if (destination == AmbilbarangRusakDialog::dismissed) {
            page->afterDialog();
            co_return;
        }
        // A scan kept while the dialog was open waits until the cart is booked or refused: a
        // booking shows the kind afresh, which looks it up then.
        page->focusScan();
    }

    const QString alasan = page->m_keterangan;
    const std::optional<QString> kodeSupplier =
        page->m_supplier ? std::optional(page->m_supplier->kodeSupplier) : std::nullopt;
    const StockMovementCart &cart = page->cart();
    // The receipt's lines and the previewed number are taken before sending, because a booking
    // clears both the cart and the invoice.
    const std::vector<TransaksiModel> receipt = cart.receiptLines(alasan, kodeSupplier);
    const QString previewed = transactions.invoice();

    // The state holder ends with the program, which may end while the cart is on its way.
    const QPointer<TransactionProvider> bookedBy(&transactions);
    SendTransactionModel model = cart.submission(alasan, kodeSupplier);
    // An empty optional means not booked. One holding an empty string means booked without a
    // number in the answer, and the previewed number is used then.
    const std::optional<QString> booked = co_await transactions.sendTransaction(std::move(model), kind.code);
    // Not booked: the cart and the fields stay for another try.
    if (!booked || !bookedBy) {
        if (page) page->lookUpKeptScan();
        co_return;
    }

    // Booked: nothing of this cart may be sent again, whatever happens to its receipt. The number
    // shown before was a preview that another PC may have taken; the booking's answer is the truth.
    const QString number = booked->isEmpty() ? previewed : *booked;
    Toast::success(QStringLiteral("Tambah Stock Barang Berhasil"));
    // Collected while the cart still has its lines, and only for a delivery into the shop. Lines
    // without an item record get no label, and the line's quantity goes along with each.
    std::vector<LabelItem> labels;
    if (kind.deliversToShop())
        for (const CartBarangModel &line : bookedBy->cart(kind.code).lines())
            if (line.barangModel) labels.push_back(LabelItem::of(*line.barangModel, line.qty));
    // Done through the provider and not the page, so a booked cart is emptied even if the page was
    // closed while it was sent.
    bookedBy->cart(kind.code).clear();
    bookedBy->clearInvoice();
    if (page) {
        page->m_bonExt->setText(QString());
        page->m_keterangan.clear();
        page->m_supplier.reset();
        page->m_booked->setText(QStringLiteral("Tersimpan : ") + number);
        page->m_bookedLabels = std::move(labels);
        // The button appears only when there are labels to print, so it stays hidden for kinds
        // other than adding stock.
        page->m_printLabels->setVisible(!page->m_bookedLabels.empty());
        startDetached(requestInvoice(page, page->m_kind));
    }
    // Captures everything by value, so the document can be built after the cart was cleared or the
    // page closed.
    DocumentBuilder build = [receipt, number, title = kind.receiptTitle,
                             signature = kind.movesExistingStock()] {
        return BuktiTerimaBarang(receipt, number, title, signature);
    };
    co_await DocumentPrinter::print(QStringLiteral("bukti-transaksi"), false, std::move(build));
}
