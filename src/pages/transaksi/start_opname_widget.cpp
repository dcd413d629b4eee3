/*
 * Takes barcodes, looks each one up and counts the item found. takeScan queues the barcode, and
 * lookUpScans empties the queue one look-up at a time, filling the fields and then either counting
 * one unit or leaving m_item for addByHand. Both ways end in count, which hands a record to the
 * shared StockOpnameProvider. m_lookingUp keeps a second loop from starting and makes
 * requestFinish wait for the first. showCount sets the number and location that go into each
 * record, so it has to come before any counting.
 */
#include "pages/transaksi/start_opname_widget.h"

#include "core/theme.h"
#include "domain/models/counted_line.h"
#include "domain/services/toast.h"
#include "pages/transaksi/stock_opname_lines_dialog.h"
#include "platform/platform.h"
#include "platform/screen_util.h"
#include "provider/providers.h"
#include "provider/service_call.h"
#include "provider/stock_opname_provider.h"
#include "utility/constant.h"
#include "utility/helper.h"
#include "utility/quantity_limit.h"
#include "widgets/custom_button.h"
#include "widgets/custom_form_field.h"
#include "widgets/kit_icon.h"
#include "widgets/text_button.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

CustomFormField *shownOnly(const QString &label)
{
    return new CustomFormField(label, {.isEnabled = false});
}

// A field's whole number; nothing when it holds none.
std::optional<qint64> wholeNumberIn(const CustomFormField *field)
{
    // Grouping commas are taken out first, so "1,250" gives 1250. Empty text, letters or a number
    // too large for 64 bits make the conversion fail, and the result is then empty rather than 0.
    bool ok = false;
    const qint64 value = field->text().remove(QLatin1Char(',')).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QShortcut *pageKey(QKeyCombination key, QWidget *page)
{
    auto *shortcut = new QShortcut(QKeySequence(key), page);
    // The key works only while the focus is on the page or one of its children, so the same
    // combination stays free for use elsewhere.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    return shortcut;
}

QLabel *chip()
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setFont(Constant::adaptedFont(Constant::poppins, 7, QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 5px; "
                                        "padding: 4px 10px; }")
                             .arg(Theme::primary().name()));
    return label;
}

StockOpnameProvider &counts()
{
    return Providers::get<StockOpnameProvider>();
}

} // namespace

StartOpnameWidget::StartOpnameWidget(QWidget *parent) : QWidget(parent)
{
    m_back = new QToolButton;
    m_back->setIcon(KitIcon::chevronLeft(Qt::black));
    m_back->setToolTip(QStringLiteral("Kembali"));
    m_back->setAutoRaise(true);
    auto *title = new QLabel(QStringLiteral("Stock Opname"));
    title->setFont(Constant::adaptedFont(Constant::poppins, 14, QFont::Bold));
    auto *header = new QHBoxLayout;
    header->addWidget(m_back);
    header->addWidget(title);
    header->addStretch();

    auto *chips = new QHBoxLayout;
    // Taken by reference, so each new label is stored in m_chips, where tick() fills it by its
    // index.
    for (QLabel *&label : m_chips) {
        label = chip();
        chips->addStretch();
        chips->addWidget(label);
    }
    chips->addStretch();

    // The switch never takes the focus: it stays in the fields the scanner types into.
    m_automatic = new QCheckBox;
    auto *automaticLabel = new QLabel(QStringLiteral("Autotamic"));
    auto *automaticRow = new QHBoxLayout;
    automaticRow->addWidget(automaticLabel);
    automaticRow->addWidget(m_automatic);
    automaticRow->addStretch();

    // Coming back to the field selects its text, so the next scan replaces it.
    m_scan = new CustomFormField(QStringLiteral("Scan Barcode"), {.selectAllOnFocus = true});
    m_barcode = shownOnly(QStringLiteral("Barcode"));
    m_kodeBarang = shownOnly(QStringLiteral("Kode Barang"));
    m_namaBarang = shownOnly(QStringLiteral("Nama Barang"));
    m_harga = shownOnly(QStringLiteral("Harga"));
    m_stock = shownOnly(QStringLiteral("Stock"));
    m_tanggalTerakhir = shownOnly(QStringLiteral("Tanggal Terakhir SO"));
    m_jamTerakhir = shownOnly(QStringLiteral("Jam Terakhir SO"));
    m_stockTerakhir = shownOnly(QStringLiteral("Stock Terakhir SO"));
    m_quantity = new CustomFormField(QStringLiteral("Quantity"), {.allCaps = false, .number = true});
    m_quantity->setFieldWidth(ScreenUtil::w(150));

    auto *row1 = new QHBoxLayout;
    row1->addWidget(m_scan);
    row1->addWidget(m_barcode);
    row1->addWidget(m_kodeBarang);
    auto *row2 = new QHBoxLayout;
    row2->addWidget(m_namaBarang, 3);
    row2->addWidget(m_harga, 2);
    row2->addWidget(m_stock, 1);
    auto *row3 = new QHBoxLayout;
    row3->addWidget(m_tanggalTerakhir);
    row3->addWidget(m_jamTerakhir);
    row3->addWidget(m_stockTerakhir);

    m_barangMasuk = new TextButton(QString(), Theme::primary());
    m_simpan = new CustomButton(QStringLiteral("Simpan"), Theme::primary());
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_barangMasuk);
    bottom->addStretch();
    bottom->addWidget(m_simpan);

    // Buttons never take the focus either: a scan must never land on one. Keys reach them instead.
    for (QWidget *button : std::initializer_list<QWidget *>{m_back, m_automatic, m_barangMasuk, m_simpan})
        button->setFocusPolicy(Qt::NoFocus);
    m_simpan->setToolTip(QStringLiteral("Simpan (Ctrl+S)"));
    m_barangMasuk->setToolTip(QStringLiteral("Barang Masuk (Ctrl+B)"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(chips);
    layout->addLayout(automaticRow);
    layout->addLayout(row1);
    layout->addLayout(row2);
    layout->addLayout(row3);
    layout->addWidget(m_quantity, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addLayout(bottom);
    setTabOrder(m_scan->lineEdit(), m_quantity->lineEdit());

    // The timer is a child of the page and ends with it.
    auto *clock = new QTimer(this);
    clock->setInterval(1000);
    connect(clock, &QTimer::timeout, this, &StartOpnameWidget::tick);
    clock->start();

    connect(m_back, &QToolButton::clicked, this, &StartOpnameWidget::backRequested);
    connect(m_automatic, &QCheckBox::toggled, this, &StartOpnameWidget::setAutomatic);
    connect(m_scan, &CustomFormField::submitted, this, &StartOpnameWidget::takeScan);
    connect(m_quantity, &CustomFormField::submitted, this, &StartOpnameWidget::addByHand);
    connect(m_simpan, &QPushButton::clicked, this, &StartOpnameWidget::requestFinish);
    connect(m_barangMasuk, &QPushButton::clicked, this, &StartOpnameWidget::showLines);
    connect(pageKey(Qt::CTRL | Qt::Key_S, this), &QShortcut::activated, this,
            &StartOpnameWidget::requestFinish);
    connect(pageKey(Qt::CTRL | Qt::Key_B, this), &QShortcut::activated, this, &StartOpnameWidget::showLines);
    // The number on the button follows the provider's signal, not this page's own calls, so a
    // change made elsewhere shows too. The direct call below gives the button its first text, as
    // it was created with none.
    connect(&counts(), &StockOpnameProvider::changed, this, &StartOpnameWidget::refreshLineCount);
    refreshLineCount();
    setAutomatic(false);
}

void StartOpnameWidget::showCount(const QString &number, const QString &location)
{
    m_number = number;
    m_location = location;
    clearItem();
    m_scan->setText(QString());
    // Called directly so that the chips show the new number and location at once, not up to a
    // second later.
    tick();
    refreshLineCount();
    m_scan->lineEdit()->setFocus();
}

QStringList StartOpnameWidget::chipTexts() const
{
    QStringList texts;
    for (const QLabel *label : m_chips)
        texts << label->text();
    return texts;
}

void StartOpnameWidget::tick()
{
    m_chips[0]->setText(QStringLiteral("No SO : ") + m_number);
    m_chips[1]->setText(QStringLiteral("Lokasi : ") + m_location);
    m_chips[2]->setText(QStringLiteral("Tanggal : ") + Helper::getToday());
    m_chips[3]->setText(QStringLiteral("Jam : ") + Helper::getTime());
}

void StartOpnameWidget::setAutomatic(bool automatic)
{
    m_quantity->setVisible(!automatic);
}

void StartOpnameWidget::focusScan()
{
    m_scan->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void StartOpnameWidget::showLines()
{
    // The lines dialog takes the focus; when it finishes, whatever its result, the focus returns
    // to the scan field for the next barcode.
    StockOpnameLinesDialog *dialog = StockOpnameLinesDialog::open(this);
    connect(dialog, &QDialog::finished, this, &StartOpnameWidget::focusScan);
}

void StartOpnameWidget::refreshLineCount()
{
    const auto &current = counts().currentCount();
    // With no current count the button shows 0.
    m_barangMasuk->setText(QStringLiteral("Barang Masuk : ") +
                           QString::number(current ? current->detailBarang.size() : 0));
}

void StartOpnameWidget::takeScan(const QString &text)
{
    const QString barcode = text.trimmed();
    if (barcode.isEmpty()) return;
    // The field is free for the next scan at once; the previous item is done with.
    m_scan->setText(QString());
    clearItem();
    // The mode is stored with the barcode, so flipping the switch affects later scans only. With A
    // and B scanned in automatic mode and C after switching it off, A and B count one unit each
    // and C waits for its quantity.
    m_scans.push_back({barcode, m_automatic->isChecked()});
    // A loop already running checks the queue again after each look-up, so it picks up this scan
    // without a second loop.
    if (!m_lookingUp) startDetached(lookUpScans(QPointer<StartOpnameWidget>(this)));
}

// Static, with a QPointer in place of this, because the page may be destroyed while a look-up is
// waiting. After the co_await, self has to be tested before any member is touched.
QCoro::Task<void> StartOpnameWidget::lookUpScans(QPointer<StartOpnameWidget> self)
{
    self->m_lookingUp = true;
    while (!self->m_scans.empty()) {
        // Copied and removed before the wait, since takeScan may add to the queue meanwhile.
        const Scan scan = self->m_scans.front();
        self->m_scans.pop_front();
        co_await counts().getDetailStockOpnameItem(scan.barcode);
        if (!self) co_return;
        // The provider holds one looked-up item. Look-ups from this page run one after the other,
        // so it is read here before the next one begins.
        const std::optional<StockOpnameDetailItem> &item = counts().lookedUpItem();
        // True only if the scan field is still empty and no other barcode waits. Otherwise the
        // code below leaves that field and the focus alone, so that it does not overwrite a
        // half-typed barcode or send its remaining characters into "Quantity".
        const bool nothingTypedSince = self->m_scan->text().isEmpty() && self->m_scans.empty();
        if (!item) {
            // The failure has been shown. The barcode comes back, selected, so the next scan
            // replaces it, and no field names the previous item any more.
            self->clearItem();
            if (nothingTypedSince) {
                self->m_scan->setText(scan.barcode);
                self->m_scan->lineEdit()->selectAll();
            }
            // A failed look-up does not stop the queue; the next barcode still gets its turn.
            continue;
        }
        self->fill(*item);
        if (scan.automatic) {
            // count reads m_item, so fill has to run first. The fields are emptied afterwards
            // whether or not the unit was accepted.
            self->count(1);
            self->clearItem();
        } else if (nothingTypedSince) {
            self->m_scan->setText(scan.barcode);
            self->m_quantity->lineEdit()->setFocus();
        }
    }
    // Nothing suspends between the last check of the queue and this line, so no scan can slip in
    // unseen; the next one starts a new loop.
    self->m_lookingUp = false;
    if (self->m_finishAfterScans) {
        // Reset before the signal, so one request gives one finishRequested.
        self->m_finishAfterScans = false;
        emit self->finishRequested();
    }
}

void StartOpnameWidget::fill(const StockOpnameDetailItem &item)
{
    // The whole answer is kept because count works from m_item; the field texts are for display
    // only.
    m_item = item;
    m_barcode->setText(item.barcode);
    m_kodeBarang->setText(item.kodeBarang);
    m_namaBarang->setText(item.namaBarang);
    m_harga->setText(QString::number(item.hargaDisc));
    m_stock->setText(QString::number(item.qty));
    m_tanggalTerakhir->setText(item.tanggalSoTerakhir);
    m_jamTerakhir->setText(item.jamSoTerakhir);
    m_stockTerakhir->setText(QString::number(item.stockSoTerakhir));
}

void StartOpnameWidget::clearItem()
{
    for (CustomFormField *field : {m_barcode, m_kodeBarang, m_namaBarang, m_harga, m_stock, m_tanggalTerakhir,
                                   m_jamTerakhir, m_stockTerakhir, m_quantity})
        field->setText(QString());
    // Emptied together with the fields; otherwise Enter in "Quantity" could count an item that is
    // no longer shown.
    m_item.reset();
}

void StartOpnameWidget::addByHand()
{
    const std::optional<qint64> quantity = wholeNumberIn(m_quantity);
    // Without a number or without a found item, Enter changes nothing and the focus stays in the
    // field.
    if (!quantity || !m_item) return;
    if (count(*quantity)) {
        clearItem();
        m_scan->setText(QString());
    } else {
        // A barcode scanned into this field by mistake is no quantity: it is dropped, and the
        // scanner types into "Scan Barcode" again. The item stays for its quantity.
        m_quantity->setText(QString());
    }
    focusScan();
}

// Needs a value in m_item, which it reads without a test: lookUpScans calls it right after fill,
// and addByHand checks first. The record carries the time of counting with milliseconds, in the
// form 14:05:09.120.
bool StartOpnameWidget::count(qint64 quantity)
{
    const std::optional<CountedLine> line = CountedLine::of(
        *m_item, quantity, m_number, m_location, Platform::clock().now().time().toString(Qt::ISODateWithMs));
    // No line means that the quantity was refused: the message is shown and the provider is not
    // called. Otherwise the provider's own answer becomes the result.
    if (!line) {
        Toast::error(QuantityLimit::exceededMessage);
        return false;
    }
    return counts().addItemsAutomatic(line->record());
}

void StartOpnameWidget::requestFinish()
{
    // While barcodes are being looked up the wish is only noted, and lookUpScans emits the signal
    // once the queue is empty. With three scans waiting, pressing Ctrl+S twice still leads to one
    // signal, after the third.
    if (m_lookingUp)
        m_finishAfterScans = true;
    else
        emit finishRequested();
}
