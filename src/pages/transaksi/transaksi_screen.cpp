#include "pages/transaksi/transaksi_screen.h"

#include "core/navigator_service.h"
#include "core/theme.h"
#include "domain/services/pdf/document_printer.h"
#include "domain/services/shared_preferences_service.h"
#include "domain/services/toast.h"
#include "pages/master/add_barang_screen.h"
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
#include "widgets/custom_button.h"
#include "widgets/custom_dropdown_with_suffix_button.h"
#include "widgets/custom_form_field.h"
#include "widgets/dialog_answer.h"
#include "widgets/kit_icon.h"
#include "widgets/record_table_model.h"
#include "widgets/record_table_view.h"
#include "widgets/side_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStackedWidget>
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

std::optional<qint64> checkedProduct(qint64 a, qint64 b)
{
    qint64 product = 0;
    if (__builtin_mul_overflow(a, b, &product)) return std::nullopt;
    return product;
}

std::optional<qint64> checkedSum(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return std::nullopt;
    return sum;
}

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
    connect(&m_items, &ItemProvider::changed, this, &TransaksiScreen::showCart);
    auto *saveKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    saveKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(saveKey, &QShortcut::activated, this, [this] { startDetached(save(this)); });

    // Made again after the lock screen, the page takes back the entry it held, so the cart can
    // simply be saved again; opened from the menu, it starts afresh.
    const auto kept = m_transactions.takeKeptEntry();
    const TransaksiKind *keptKind = kept ? TransaksiKind::byCode(kept->kind) : nullptr;
    if (keptKind && kept->userId == SharedPreferencesService().getUserID() &&
        !m_transactions.invoice().isEmpty()) {
        m_bonExt->setText(kept->noExt);
        m_keterangan = kept->alasan;
        showKind(*keptKind);
    } else {
        m_transactions.clearInvoice();
        m_items.removeAllCart();
    }
    startDetached(m_items.getAllData());
    showInvoice();
    showCart();
}

TransaksiScreen::~TransaksiScreen()
{
    if (m_kind && NavigatorService::navigatorKey().currentRoute() == NavigatorService::lockScreenRoute)
        m_transactions.keepEntry(TransactionProvider::KeptEntry{m_kind->code, m_bonExt->text(), m_keterangan,
                                                                SharedPreferencesService().getUserID()});
}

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
    auto *titles = new QVBoxLayout;
    titles->addWidget(m_title);
    titles->addWidget(m_invoice);
    auto *header = new QHBoxLayout;
    header->addWidget(m_back);
    header->addLayout(titles);
    header->addStretch(1);

    m_bonExt = new CustomFormField(QStringLiteral("Bon Ext"),
                                   CustomFormField::Options{.width = ScreenUtil::w(bonExtWidth)});
    // Barcodes are matched exactly as scanned.
    m_scan = new CustomFormField(
        QStringLiteral("Scan Barcode"),
        CustomFormField::Options{.allCaps = false, .onSubmit = [this](const QString &) { lookUpBarcode(); }});
    m_itemSlot = new QHBoxLayout;
    m_itemSlot->setContentsMargins(0, 0, 0, 0);
    auto *scanRow = new QHBoxLayout;
    scanRow->addWidget(m_scan, 1);
    scanRow->addLayout(m_itemSlot, 2);

    const auto recompute = [this](const QString &) { recomputeJumlah(); };
    m_qty = new CustomFormField(QStringLiteral("Qty"),
                                CustomFormField::Options{.number = true,
                                                         .onChange = recompute,
                                                         .onSubmit = [this](const QString &) { addLine(); }});
    m_qtyTersedia = new CustomFormField(QStringLiteral("Qty Tersedia"),
                                        CustomFormField::Options{.number = true, .isEnabled = false});
    m_satuan = new CustomFormField(QStringLiteral("Satuan"), CustomFormField::Options{.isEnabled = false});
    m_hargaJual = new CustomFormField(QStringLiteral("Harga Jual"),
                                      CustomFormField::Options{.number = true, .onChange = recompute});
    m_jumlah = new CustomFormField(QStringLiteral("Jumlah"),
                                   CustomFormField::Options{.number = true, .isEnabled = false});
    m_kondisiDropdown = new CustomDropdown<KondisiModel>(QStringLiteral("Kondisi"), std::nullopt,
                                                         [this](KondisiModel chosen) {
                                                             m_kondisi = chosen;
                                                             m_kondisiDropdown->setSelectedItem(chosen);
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
    m_save = new CustomButton(QStringLiteral("Simpan"), Theme::primary());

    auto *layout = new QVBoxLayout(form);
    layout->addLayout(header);
    layout->addWidget(m_bonExt, 0, Qt::AlignLeft);
    layout->addLayout(scanRow);
    layout->addLayout(lineRow);
    layout->addWidget(m_add, 0, Qt::AlignRight);
    layout->addWidget(divider);
    layout->addWidget(m_cartTable, 1);
    layout->addWidget(m_save, 0, Qt::AlignRight);

    connect(m_back, &QToolButton::clicked, this, &TransaksiScreen::goBack);
    connect(m_add, &QPushButton::clicked, this, &TransaksiScreen::addLine);
    connect(m_save, &QPushButton::clicked, this, [this] { startDetached(save(this)); });
    connect(m_cartTable, &RecordTableView::rowActivated, this, &TransaksiScreen::openLine);
    return form;
}

void TransaksiScreen::chooseKind(int index)
{
    if (m_choosing || index < 0 || index >= int(TransaksiKind::all().size())) return;
    startDetached(requestInvoice(this, &TransaksiKind::all()[size_t(index)]));
}

QCoro::Task<void> TransaksiScreen::requestInvoice(QPointer<TransaksiScreen> page, const TransaksiKind *kind)
{
    page->m_choosing = true;
    TransactionProvider &transactions = page->m_transactions;
    co_await (transactions.*kind->requestInvoice)();
    if (!page) co_return;
    page->m_choosing = false;
    // Without a number the selector stays, and the card can be chosen again.
    if (transactions.invoice().isEmpty()) co_return;
    page->showKind(*kind);
}

void TransaksiScreen::showKind(const TransaksiKind &kind)
{
    m_kind = &kind;
    m_title->setText(kind.caption);

    delete m_itemDropdown;
    const QString label = QStringLiteral("Kode Barcode");
    const auto choose = [this](BarangModel item) { setItemData(item); };
    m_damaged.reset();
    m_pendingScan.clear();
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
    setTabOrder(m_scan->lineEdit(), m_itemDropdown);
    setTabOrder(m_itemDropdown, m_qty->lineEdit());

    m_kondisiDropdown->setVisible(kind.movesExistingStock());
    if (kind.movesExistingStock())
        m_kondisiDropdown->setGetData(Providers::get<ConditionProvider>().getDropdown());

    RecordTableModel<CartBarangModel> *previous = m_cartModel;
    m_cartModel = cartModelFor(kind, this);
    m_cartTable->setModel(m_cartModel);
    delete previous;
    showCart();
    showInvoice();
}

QCoro::Task<std::vector<BarangModel>> TransaksiScreen::loadDamagedGoods(QPointer<TransaksiScreen> page)
{
    ItemProvider &items = page->m_items;
    std::vector<BarangModel> damaged = co_await items.getDropdownHancur();
    if (page) {
        page->m_damaged = damaged;
        if (!page->m_pendingScan.isEmpty()) page->lookUp(std::exchange(page->m_pendingScan, QString()));
    }
    co_return damaged;
}

void TransaksiScreen::showInvoice()
{
    const QString &invoice = m_transactions.invoice();
    m_invoice->setText(QStringLiteral("No Transaksi : ") + invoice);
    QWidget *shown = invoice.isEmpty() || !m_kind ? static_cast<QWidget *>(m_selector) : m_form;
    if (m_stack->currentWidget() == shown) return;
    m_stack->setCurrentWidget(shown);
    if (shown == m_form)
        m_scan->lineEdit()->setFocus(Qt::OtherFocusReason);
    else
        m_selector->setFocus(Qt::OtherFocusReason);
}

void TransaksiScreen::showCart()
{
    if (m_cartModel) m_cartModel->setRecords(m_items.cart());
}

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
        m_scan->lineEdit()->selectAll();
        return;
    }
    const auto found = std::ranges::find_if(*items, [&barcode](const BarangModel &item) {
        return !barcode.isEmpty() && item.barcode == barcode;
    });
    if (found == items->end()) {
        Toast::error(QStringLiteral("Barcode Tidak Ditemukan"));
        // The next scan replaces the unknown code instead of being appended to it.
        m_scan->lineEdit()->setFocus(Qt::OtherFocusReason);
        m_scan->lineEdit()->selectAll();
        return;
    }
    setItemData(*found);
}

void TransaksiScreen::setItemData(const BarangModel &item)
{
    m_satuan->setText(item.kodeSatuan.isEmpty() ? QStringLiteral("-") : item.kodeSatuan);
    // Stock below zero leaves nothing to move.
    m_qtyTersedia->setText(QString::number(std::max<qint64>(item.qty, 0)));
    m_hargaJual->setText(Helper::formatCurrencyIDR(item.hargaJual));
    recomputeJumlah();
    m_qty->lineEdit()->setFocus(Qt::OtherFocusReason);
    m_qty->lineEdit()->selectAll();
    m_scan->setText(QString());
    m_item = item;
    if (m_itemDropdown) m_itemDropdown->setSelectedItem(item);
}

void TransaksiScreen::recomputeJumlah()
{
    const std::optional<qint64> amount = checkedProduct(digitsOf(m_hargaJual), digitsOf(m_qty));
    m_jumlah->setText(amount ? Helper::formatCurrencyIDR(*amount) : QString());
}

void TransaksiScreen::addLine()
{
    if (!m_kind) return;
    const qint64 qty = digitsOf(m_qty);
    if (qty == 0) {
        Toast::error(QStringLiteral("Quantity Tidak Boleh 0"));
        return;
    }
    if (m_kind->movesExistingStock()) {
        if (!m_kondisi) {
            Toast::error(QStringLiteral("Kondisi Barang Wajib Dipilih"));
            return;
        }
        // What the cart already moves of this item counts against the same available stock.
        std::optional<qint64> moved = qty;
        if (m_item)
            for (const CartBarangModel &line : m_items.cart())
                if (moved && line.barcode == m_item->barcode) moved = checkedSum(*moved, line.qty);
        if (!moved || *moved > digitsOf(m_qtyTersedia)) {
            Toast::error(QStringLiteral("Quantity Tidak Boleh Lebih Dari Quantity Tersedia"));
            return;
        }
    }
    if (!m_item) return;
    // The server knows the moved item only by its barcode.
    if (m_item->barcode.trimmed().isEmpty()) {
        Toast::error(QStringLiteral("Barang Tidak Memiliki Barcode"));
        return;
    }
    const qint64 price = digitsOf(m_hargaJual);
    const std::optional<qint64> amount = checkedProduct(price, qty);
    std::optional<qint64> cartTotal = amount;
    for (const CartBarangModel &line : m_items.cart())
        if (cartTotal) cartTotal = checkedSum(*cartTotal, line.jumlah);
    if (!amount || !cartTotal) {
        Toast::error(QStringLiteral("Jumlah Terlalu Besar"));
        return;
    }

    CartBarangModel line;
    line.barcode = m_item->barcode;
    line.kodeSatuan = m_item->kodeSatuan;
    line.hargaJual = price;
    line.qty = qty;
    line.qtyTersedia = digitsOf(m_qtyTersedia);
    line.jumlah = *amount;
    line.kondisi = m_kondisi ? m_kondisi->kondisi : QStringLiteral("-");
    line.kondisiModel = m_kondisi;
    line.noExt = m_bonExt->text();
    line.barangModel = m_item;
    m_items.addCart(std::move(line));
    clearLineFields();
    m_scan->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void TransaksiScreen::clearLineFields()
{
    for (CustomFormField *field : {m_qty, m_hargaJual, m_jumlah, m_satuan, m_scan, m_qtyTersedia})
        field->setText(QString());
    m_kondisi.reset();
    m_kondisiDropdown->setSelectedItem(std::nullopt);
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
    if (!page || row < 0 || size_t(row) >= page->m_items.cart().size()) co_return;
    // Only the chosen row: an equal line scanned twice stays in the cart once.
    if (answer == CartLineDialog::hapus)
        page->m_items.removeCart(size_t(row));
    else if (answer == CartLineDialog::edit)
        page->editLine(size_t(row));
}

void TransaksiScreen::editLine(std::size_t position)
{
    const CartBarangModel line = m_items.cart()[position];
    m_qty->setText(QString::number(line.qty));
    m_satuan->setText(line.kodeSatuan);
    m_qtyTersedia->setText(QString::number(line.qtyTersedia));
    m_hargaJual->setText(QString::number(line.hargaJual));
    m_jumlah->setText(QString::number(line.jumlah));
    m_items.removeCart(position);
    m_item = line.barangModel;
    if (m_itemDropdown) m_itemDropdown->setSelectedItem(m_item);
    m_kondisi = line.kondisiModel;
    m_kondisiDropdown->setSelectedItem(m_kondisi);
    m_qty->lineEdit()->setFocus(Qt::OtherFocusReason);
    m_qty->lineEdit()->selectAll();
}

QCoro::Task<void> TransaksiScreen::addNewItem(QPointer<TransaksiScreen> page)
{
    co_await SideSheet::right(new AddBarangScreen(std::nullopt),
                              ScreenUtil::windowSize().width() * sheetShare);
    // An item added in the sheet can be chosen at once.
    if (!page || !page->m_itemDropdown || !page->m_kind || page->m_kind->fromDamagedGoods) co_return;
    page->m_itemDropdown->setGetData(page->m_items.getDropdown());
}

void TransaksiScreen::goBack()
{
    m_transactions.clearInvoice();
    m_items.removeAllCart();
    clearLineFields();
    m_supplier.reset();
}

QCoro::Task<void> TransaksiScreen::save(QPointer<TransaksiScreen> page)
{
    if (!page || page->m_saving || !page->m_kind) co_return;
    TransactionProvider &transactions = page->m_transactions;
    ItemProvider &items = page->m_items;
    if (items.cart().empty()) {
        Toast::error(QStringLiteral("Barang Tidak Boleh Kosong"));
        co_return;
    }
    // One submission at a time, from the first click until its receipt is printed.
    struct SavingFlag {
        QPointer<TransaksiScreen> page;
        ~SavingFlag()
        {
            if (page) page->m_saving = false;
        }
    };
    page->m_saving = true;
    const SavingFlag saving{page};
    const TransaksiKind kind = *page->m_kind;

    if (kind.asksDestination()) {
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
        const int destination = co_await dialogAnswer(dialog);
        if (!page || destination == AmbilbarangRusakDialog::dismissed) co_return;
        if (destination == AmbilbarangRusakDialog::toShop) {
            page->m_supplier.reset();
        } else if (!page->m_supplier) {
            Toast::error(QStringLiteral("Mohon Pilih Supplier Tujuan"));
            co_return;
        }
    }

    const QString alasan = page->m_keterangan;
    const QString kodeSupplier = page->m_supplier ? page->m_supplier->kodeSupplier : QStringLiteral("-");
    const QString typeTindakan =
        page->m_supplier ? QStringLiteral("KIRIM SUPPLIER") : QStringLiteral("KIRIM TOKO");
    SendTransactionModel model;
    std::vector<TransaksiModel> receipt;
    for (const CartBarangModel &line : items.cart()) {
        model.detailBarang.push_back(line.copyWith(alasan, kodeSupplier, typeTindakan));
        receipt.push_back(TransaksiModel{
            .kodeBarcode = line.barcode,
            .namaBarang = line.barangModel ? line.barangModel->namaBarang : QStringLiteral("-"),
            .kondisi = line.kondisi,
            .qty = line.qty,
            .kodeSatuan = line.barangModel ? line.barangModel->kodeSatuan : QStringLiteral("-"),
            .hargaJual = line.hargaJual,
            .jumlah = line.jumlah,
            .kodeSupplier = kodeSupplier,
            .alasan = alasan,
            .typeTindakan = typeTindakan,
        });
    }
    // The state holders end with the program, which may end while the cart is on its way.
    const QPointer<TransactionProvider> bookedBy(&transactions);
    const QPointer<ItemProvider> cartHolder(&items);
    const std::optional<QString> booked = co_await transactions.sendTransaction(std::move(model), kind.code);
    // Not booked: the cart and the fields stay for another try.
    if (!booked || !bookedBy || !cartHolder) co_return;
    // The number the server booked, which another PC's booking may have moved past the one shown.
    const QString number = *booked;

    // Booked: nothing of this cart may be sent again, whatever happens to its receipt.
    Toast::success(QStringLiteral("Tambah Stock Barang Berhasil"));
    bookedBy->clearInvoice();
    cartHolder->removeAllCart();
    if (page) {
        page->m_bonExt->setText(QString());
        page->m_keterangan.clear();
        page->m_supplier.reset();
    }
    DocumentBuilder build = [receipt, number, title = kind.receiptTitle,
                             signature = kind.movesExistingStock()] {
        return BuktiTerimaBarang(receipt, number, title, signature);
    };
    co_await DocumentPrinter::print(QStringLiteral("bukti-transaksi"), false, std::move(build));
}
