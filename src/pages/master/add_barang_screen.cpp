/*
 * Builds the item form, keeps its price fields in step while the user types, and turns the fields
 * into an item record for saving or printing. The constructor loads the drop-downs, then either
 * copies in an existing record or asks for a new code. Saving goes through passesChecks(),
 * itemFromFields() and awaitSave() in that order, because itemFromFields() dereferences selections
 * and a percent that only the checks guarantee. The coroutines are static and hold the sheet
 * through a QPointer, since it may be closed while they are suspended.
 */
#include "pages/master/add_barang_screen.h"

#include "core/theme.h"
#include "domain/services/barcode_print_file.h"
#include "domain/services/toast.h"
#include "pages/master/item_picture.h"
#include "pages/master/label_print_dialog.h"
#include "platform/platform.h"
#include "platform/screen_util.h"
#include "provider/category_provider.h"
#include "provider/item_provider.h"
#include "provider/providers.h"
#include "provider/supplier_provider.h"
#include "provider/unit_provider.h"
#include "utility/constant.h"
#include "utility/helper.h"
#include "widgets/custom_button.h"
#include "widgets/custom_form_field.h"
#include "widgets/delete_button.h"
#include "widgets/side_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace
{

// Selecting the whole text on focus lets a newly typed amount replace the old one instead of being
// appended to it.
CustomFormField *numberField(const QString &label)
{
    auto *field = new CustomFormField(label, {.number = true, .selectAllOnFocus = true});
    return field;
}

// The percent as typed: "" is 0; a text that is not a finite number gives nothing.
std::optional<double> percentOf(const QString &text)
{
    // An unreadable text arrives as std::invalid_argument and becomes an empty result, so callers
    // can choose between a fallback and a refusal without handling exceptions.
    try {
        const double percent = Helper::formatDouble(text);
        // An infinite or NaN result is treated like unreadable text, so neither reaches the
        // discount arithmetic or the saved record.
        if (std::isfinite(percent)) return percent;
    } catch (const std::invalid_argument &) {
    }
    return std::nullopt;
}

// The member pointer names the code field to compare, so one search serves categories, suppliers
// and units. The match is returned as a copy that stays valid when the list is reloaded; with
// duplicate codes the first one wins.
template <class Model>
std::optional<Model> firstWithCode(const std::vector<Model> &records, const QString &code,
                                   QString Model::*member)
{
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const Model &record) { return record.*member == code; });
    if (found == records.end()) return std::nullopt;
    return *found;
}

// The picture clipped to a circle of `side` pixels.
QPixmap circled(const QPixmap &picture, int side)
{
    QPixmap round(side, side);
    // A new QPixmap starts with undefined pixels, and the corners outside the circle are not
    // painted below, so they must be cleared first.
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(0, 0, side, side);
    painter.setClipPath(circle);
    // Expanding covers the whole square and lets the longer side overhang, where fitting would
    // leave gaps in the circle. A 200x100 picture at side 80 becomes 160x80 and is drawn at x =
    // (80 - 160) / 2 = -40, which shows its middle.
    const QPixmap scaled =
        picture.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawPixmap((side - scaled.width()) / 2, (side - scaled.height()) / 2, scaled);
    return round;
}

} // namespace

// Edit mode is decided by whether an item was passed. The print buttons exist only then, so the
// layout code further down tests their pointers before adding them.
AddBarangScreen::AddBarangScreen(std::optional<BarangModel> item, QWidget *parent)
    : MasterFormSheet(item ? QStringLiteral("Edit Data Barang") : QStringLiteral("Tambah Data Barang"),
                      item.has_value(), parent),
      m_namaBarang(field(QStringLiteral("Nama Barang"))),
      m_hargaBeli(numberField(QStringLiteral("Harga Beli"))), m_qty(numberField(QStringLiteral("Qty"))),
      m_discRp(numberField(QStringLiteral("Disc Rp"))), m_kodeBarang(field(QStringLiteral("Kode Barang"))),
      m_hargaJual(numberField(QStringLiteral("Harga Jual"))),
      // Declared decimal, but the upper-case rule comes first: any characters can be typed.
      m_discJual(new CustomFormField(QStringLiteral("Disc Jual %"),
                                     {.allCaps = true, .decimal = true, .selectAllOnFocus = true})),
      // Shown as computed, a minus sign included, so not a digits-only field.
      m_hargaDisc(new CustomFormField(QStringLiteral("Harga Stlh Diskon"), {.isEnabled = false})),
      m_barcode(field(QStringLiteral("Kode barcode"))),
      m_subKategori(new CustomDropdown<KategoriModel>(QStringLiteral("Sub Kategori"))),
      m_supplier(new CustomDropdown<SupplierModel>(QStringLiteral("Kode Supplier"))),
      m_satuan(new CustomDropdown<SatuanModel>(QStringLiteral("Kode Satuan"))), m_picture(new QLabel),
      m_choosePicture(new CustomButton(QStringLiteral("Pilih Gambar"), Theme::primary()))
{
    titleLabel()->setAlignment(Qt::AlignCenter);
    // A new item starts at 0 percent. This is set before the signals are connected, so it triggers
    // no recomputation.
    m_discJual->setText(QStringLiteral("0"));
    // The code is not typed in either mode: it comes from the record being edited or from
    // loadCode().
    m_kodeBarang->setEnabled(false);
    m_qty->setEnabled(!item);
    m_barcode->setEnabled(!item);

    m_subKategori->setGetData(Providers::get<CategoryProvider>().getDropdown());
    m_supplier->setGetData(Providers::get<SupplierProvider>().getDropdown());
    m_satuan->setGetData(Providers::get<UnitProvider>().getDropdown());

    // showPicture() reads this width back as the circle's diameter, so the size must be fixed
    // before its first call.
    const int pictureSide = qRound(ScreenUtil::r(80));
    m_picture->setFixedSize(pictureSide, pictureSide);
    connect(m_choosePicture, &QPushButton::clicked, this, &AddBarangScreen::choosePicture);
    // Price and percent both rewrite Disc Rp, while typing in Disc Rp only updates the final
    // price. The percent therefore acts as the source and Disc Rp as an override that lasts until
    // price or percent changes again.
    connect(m_hargaJual, &CustomFormField::textChanged, this, &AddBarangScreen::recomputeFromPercent);
    connect(m_discJual, &CustomFormField::textChanged, this, &AddBarangScreen::recomputeFromPercent);
    connect(m_discRp, &CustomFormField::textChanged, this, &AddBarangScreen::recomputeAfterDiscount);
    // An emptied percent goes back to 0 when editing ends, not on each keystroke, so the user can
    // clear the field and type a new figure.
    connect(m_discJual, &CustomFormField::editingCompleted, this, [this] {
        if (m_discJual->text().isEmpty()) m_discJual->setText(QStringLiteral("0"));
    });

    if (item) {
        m_print = new CustomButton(QStringLiteral("Cetak Barcode"), Constant::grey());
        m_print->setButtonWidth(ScreenUtil::w(100));
        connect(m_print, &QPushButton::clicked, this, &AddBarangScreen::printBarcode);
        m_printLabel = new CustomButton(QStringLiteral("Cetak Label"), Constant::grey());
        m_printLabel->setButtonWidth(ScreenUtil::w(100));
        connect(m_printLabel, &QPushButton::clicked, this, &AddBarangScreen::printLabel);
        fill(*item);
    } else {
        // The returned task is dropped on purpose: a QCoro task starts at once and carries on by
        // itself, so the form can be used while the code is still on its way.
        loadCode(this);
    }
    // The picture cache is shared, so this signal also reports files requested elsewhere or chosen
    // earlier. Comparing with the current path keeps a late answer for an old choice from
    // redrawing the circle.
    connect(&ItemPicture::shared(), &ItemPicture::ready, this, [this](const QString &path) {
        if (path == m_picturePath) showPicture();
    });
    // Runs after fill(), so that an edited item asks for its own picture and not for the initial
    // "-" path.
    showPicture();

    auto *left = new QVBoxLayout;
    for (QWidget *widget : {static_cast<QWidget *>(m_hargaBeli), static_cast<QWidget *>(m_qty),
                            static_cast<QWidget *>(m_discRp), static_cast<QWidget *>(m_kodeBarang)})
        left->addWidget(widget);
    if (m_print) left->addWidget(m_print);
    if (m_printLabel) left->addWidget(m_printLabel);
    if (deleteButton()) left->addWidget(deleteButton());
    left->addStretch();
    auto *right = new QVBoxLayout;
    for (QWidget *widget : {static_cast<QWidget *>(m_hargaJual), static_cast<QWidget *>(m_discJual),
                            static_cast<QWidget *>(m_hargaDisc), static_cast<QWidget *>(m_barcode)})
        right->addWidget(widget);
    right->addWidget(saveButton(), 0, Qt::AlignRight);
    right->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addWidget(m_choosePicture, 0, Qt::AlignHCenter);
    // The casts give the braced list a single element type; a form field and drop-downs of three
    // different models would not deduce one.
    for (QWidget *widget : {static_cast<QWidget *>(m_namaBarang), static_cast<QWidget *>(m_subKategori),
                            static_cast<QWidget *>(m_supplier), static_cast<QWidget *>(m_satuan)})
        column->addWidget(widget);
    column->addLayout(columns);
    column->addStretch();
    auto *scroll = new QScrollArea;
    // Makes the content follow the width of the scroll area, so the two columns share the space
    // the sheet really has.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    body()->addWidget(scroll, 1);
    // The scrolling column takes the sheet's whole height below the title.
    if (auto *outer = qobject_cast<QBoxLayout *>(layout())) outer->setStretchFactor(body(), 1);

    // Tab follows the two columns row by row, as they are read. Column by column it would reach
    // Harga Jual after Disc Rp, and its recomputation would reset the Disc Rp just typed.
    const QList<CustomFormField *> rows = {m_hargaBeli, m_hargaJual, m_qty,        m_discJual,
                                           m_discRp,    m_hargaDisc, m_kodeBarang, m_barcode};
    // The order is chained pair by pair, from hargaBeli to hargaJual, then to qty and so on, over
    // the inner line edits, which are what the user types into.
    for (qsizetype i = 1; i < rows.size(); ++i)
        QWidget::setTabOrder(rows[i - 1]->lineEdit(), rows[i]->lineEdit());
}

void AddBarangScreen::fill(const BarangModel &item)
{
    m_hargaBeli->setText(formatNumber(item.hargaBeli));
    m_hargaJual->setText(formatNumber(item.hargaJual));
    m_discRp->setText(formatNumber(item.discRp));
    m_hargaDisc->setText(formatNumber(item.hargaDisc));
    m_qty->setText(QString::number(item.qty));
    m_discJual->setText(item.discJualText());
    m_kodeBarang->setText(item.kodeBarang);
    m_barcode->setText(item.barcode);
    m_namaBarang->setText(item.namaBarang);
    // Records no longer listed leave their drop-down empty.
    m_subKategori->setSelectedItem(firstWithCode(Providers::get<CategoryProvider>().subList(),
                                                 item.kodeSubKategori, &KategoriModel::kodeKategori));
    m_supplier->setSelectedItem(firstWithCode(Providers::get<SupplierProvider>().list(), item.kodeSupplier,
                                              &SupplierModel::kodeSupplier));
    m_satuan->setSelectedItem(
        firstWithCode(Providers::get<UnitProvider>().list(), item.kodeSatuan, &SatuanModel::kodeSatuan));
    // Neither the path nor the id has an input field. They are kept in members so that
    // itemFromFields() can send them back with the edited record.
    m_picturePath = item.gambar;
    m_id = item.id;
}

QCoro::Task<void> AddBarangScreen::loadCode(QPointer<AddBarangScreen> sheet)
{
    const QString code = co_await Providers::get<ItemProvider>().generateCode();
    // The sheet may have been closed during the wait; the QPointer is then null and the code is
    // dropped.
    if (sheet) sheet->m_kodeBarang->setText(code);
}

void AddBarangScreen::choosePicture()
{
    const QStringList types{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    const std::optional<QString> chosen = Platform::fileChooser().chooseFile(this, types);
    // Without a chosen file the earlier path and picture stay as they are.
    if (!chosen) return;
    m_picturePath = *chosen;
    showPicture();
}

// Called from the constructor, after a new choice and again when a file has been read, so it must
// give the right result however often it runs.
void AddBarangScreen::showPicture()
{
    const int side = m_picture->width();
    // While the file is read on a worker the earlier picture stays; `ready` brings this back.
    const std::optional<QPixmap> read = ItemPicture::shared().fitted(m_picturePath, QSize(side, side) * 2);
    if (!read) return;
    // Three outcomes are told apart: no value means still loading, a null pixmap means there is no
    // usable picture and gives the placeholder, and anything else is drawn.
    const QPixmap picture = read->isNull() ? QPixmap(QStringLiteral(":/assets/not_found.png")) : *read;
    m_picture->setPixmap(circled(picture, side));
}

// Derives Disc Rp from the price and percent, then the final price from both amounts. A price of
// 15,000 at 12.5 percent gives a discount of 1,875 and a final price of 13,125.
void AddBarangScreen::recomputeFromPercent()
{
    const qint64 price = Helper::getNumberOnly(m_hargaJual->text());
    // A percent that is not a number counts as 0 here; "Simpan" refuses it.
    const double discount = std::round(double(price) * percentOf(m_discJual->text()).value_or(0) / 100);
    // Converting a double outside the qint64 range is undefined behaviour. The limit lies just
    // below 2^63, about 9.22e18, and a huge typed percent can exceed it; the discount then counts
    // as 0.
    const bool representable = std::abs(discount) < 9e18;
    m_discRp->setText(Helper::formatCurrencyIDR(representable ? qint64(discount) : 0));
    // Called directly because the discount text may not change. At 0 percent, raising the price
    // from 5,000 to 6,000 leaves Disc Rp at 0, yet the final price must follow.
    recomputeAfterDiscount();
}

// The result is not clamped: a price of 5,000 with a discount of 6,000 gives -1,000. The percent
// field is left alone, so it can disagree with a Disc Rp typed by hand.
void AddBarangScreen::recomputeAfterDiscount()
{
    const qint64 price = Helper::getNumberOnly(m_hargaJual->text());
    m_hargaDisc->setText(Helper::formatCurrencyIDR(price - Helper::getNumberOnly(m_discRp->text())));
}

// In each entry a true condition means failure. Saving and both print actions depend on these
// checks, so dropping the supplier, unit, sub-category or percent entry would let itemFromFields()
// dereference an empty optional.
bool AddBarangScreen::passesChecks() const
{
    return validate({
        filled(m_namaBarang, QStringLiteral("Mohon Isi Nama Barang")),
        {!m_supplier->selectedItem(), QStringLiteral("Mohon Isi Supplier")},
        {!m_satuan->selectedItem(), QStringLiteral("Mohon Isi Satuan")},
        filled(m_hargaBeli, QStringLiteral("Mohon Isi Harga Beli Barang")),
        filled(m_discJual, QStringLiteral("Mohon Isi Disc Jual Barang")),
        filled(m_qty, QStringLiteral("Mohon Isi Qty Barang")),
        filled(m_hargaJual, QStringLiteral("Mohon Isi Harga Jual Barang")),
        {!m_subKategori->selectedItem(), QStringLiteral("Mohon Isi Sub Kategori Barang")},
        // Nothing half-read is sent: "10%" or "10,5" is refused instead of failing midway.
        {!percentOf(m_discJual->text()), QStringLiteral("Disc Jual % Harus Berupa Angka")},
    });
}

// Call this only after passesChecks() has returned true, since the three selections and the
// percent are dereferenced without a test. For a new item the id is still empty.
BarangModel AddBarangScreen::itemFromFields() const
{
    BarangModel item;
    item.id = m_id;
    item.kodeBarang = m_kodeBarang->text();
    item.barcode = m_barcode->text();
    item.namaBarang = m_namaBarang->text();
    item.kodeSubKategori = m_subKategori->selectedItem()->kodeKategori;
    item.kodeSupplier = m_supplier->selectedItem()->kodeSupplier;
    item.namaSupplier = QString();
    item.hargaBeli = Helper::getNumberOnly(m_hargaBeli->text());
    item.qty = Helper::getNumberOnly(m_qty->text());
    item.hargaJual = Helper::getNumberOnly(m_hargaJual->text());
    item.discJual = *percentOf(m_discJual->text());
    item.discRp = Helper::getNumberOnly(m_discRp->text());
    item.hargaDisc = Helper::getNumberOnly(m_hargaDisc->text());
    item.kodeSatuan = m_satuan->selectedItem()->kodeSatuan;
    item.gambar = m_picturePath;
    return item;
}

void AddBarangScreen::save()
{
    if (!passesChecks()) return;
    BarangModel item = itemFromFields();
    // Both codes are copied before the item is moved into the provider call, because the print
    // file needs them after the save.
    const QString kodeBarang = item.kodeBarang;
    const QString kodeSupplier = item.kodeSupplier;
    ItemProvider &items = Providers::get<ItemProvider>();
    QCoro::Task<bool> operation =
        isEditMode() ? items.editItem(std::move(item)) : items.addItem(std::move(item));
    awaitSave(this, std::move(operation), isEditMode(), kodeBarang, kodeSupplier);
}

// Parameters are taken by value so that they live in the coroutine frame; references to the locals
// of save() would dangle after the first suspension.
QCoro::Task<void> AddBarangScreen::awaitSave(QPointer<AddBarangScreen> sheet, QCoro::Task<bool> operation,
                                             bool editMode, QString kodeBarang, QString kodeSupplier)
{
    try {
        const bool saved = co_await std::move(operation);
        // A false result ends here with no message and no printing, and the sheet stays open with
        // the typed values.
        if (!saved) co_return;
        // The item is saved either way; a print file that fails is reported on its own.
        if (editMode) {
            Toast::success(QStringLiteral("Berhasil Mengubah Data Barang"));
            BarcodePrintFile::print(kodeBarang, kodeSupplier);
        } else {
            BarcodePrintFile::print(kodeBarang, kodeSupplier);
            Toast::success(QStringLiteral("Berhasil Menambahkan Data Barang"));
        }
        // The print file and the message do not depend on the sheet, so they still happen if the
        // user closed it during the save; only closing needs it alive.
        if (sheet) SideSheet::close(sheet);
    } catch (const std::exception &failure) {
        // save() does not wait for this task, so no caller could receive an exception. It is shown
        // here, and the sheet stays open for another try.
        Toast::error(QString::fromUtf8(failure.what()));
    }
}

// Works from the fields as they stand and saves nothing: a supplier just picked in the drop-down
// is the one handed to the print file.
void AddBarangScreen::printBarcode()
{
    if (!passesChecks()) return;
    BarcodePrintFile::print(m_kodeBarang->text(), m_supplier->selectedItem()->kodeSupplier);
    SideSheet::close(this);
}

// Unlike the barcode action, this leaves the sheet open, so editing can go on after the label.
void AddBarangScreen::printLabel()
{
    if (!passesChecks()) return;
    LabelPrintDialog::printOne(LabelItem::of(itemFromFields()));
}

void AddBarangScreen::remove()
{
    // The id is captured by value, so the deletion does not read the sheet when it runs after the
    // confirmation.
    confirmDelete([id = m_id] { return Providers::get<ItemProvider>().deleteItem(id); },
                  QStringLiteral("Berhasil Menghapus Data Barang"),
                  QStringLiteral("Gagal Menghapus data Item Data"));
}
