#pragma once

#include "domain/label/label_job.h"
#include "domain/models/barang_model.h"
#include "domain/models/cart_barang_model.h"
#include "domain/models/kondisi_model.h"
#include "domain/models/supplier_model.h"
#include "domain/transaction/stock_movement_cart.h"
#include "utility/scan_burst.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

class CustomButton;
class CustomFormField;
class DropdownBase;
class ItemProvider;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QHBoxLayout;
class QStackedWidget;
class QToolButton;
class RecordTableBase;
class RecordTableView;
class TransactionProvider;
class TransactionSelector;
struct TransaksiKind;
template <class T> class CustomDropdown;
template <class T> class RecordTableModel;

// The page on which stock movements are entered: the kind selector while no invoice number is
// held, else the entry form where items are scanned or chosen, checked and collected in the cart
// of the kind (kept by TransactionProvider, so leaving the page loses nothing), "Simpan" (Ctrl+S)
// books the cart, prints its receipt under the number the booking answered and fetches the next
// number. A scanner user never needs the mouse: Enter in "Scan Barcode" looks the item up and
// moves to "Qty", Enter in "Qty" adds the line and moves back to "Scan Barcode", and so does the
// end of every dialog. A quantity above the limit (a barcode scanned into "Qty") is refused and
// the field emptied; a scan typed where no field takes it (a button, the cart, an open dialog's
// buttons) is kept and looked up, after the dialog closes; Enter presses a focused button.
class TransaksiScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TransaksiScreen(QWidget *parent = nullptr);
    ~TransaksiScreen() override;

    const TransaksiKind *kind() const { return m_kind; }
    TransactionSelector *selector() const { return m_selector; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *invoiceLabel() const { return m_invoice; }
    QToolButton *backButton() const { return m_back; }
    CustomFormField *bonExtField() const { return m_bonExt; }
    CustomFormField *scanField() const { return m_scan; }
    CustomDropdown<BarangModel> *itemDropdown() const { return m_itemDropdown; }
    QLabel *bookedLabel() const { return m_booked; }
    CustomFormField *qtyField() const { return m_qty; }
    CustomFormField *qtyTersediaField() const { return m_qtyTersedia; }
    CustomFormField *satuanField() const { return m_satuan; }
    CustomFormField *hargaJualField() const { return m_hargaJual; }
    CustomFormField *jumlahField() const { return m_jumlah; }
    CustomDropdown<KondisiModel> *kondisiDropdown() const { return m_kondisiDropdown; }
    CustomButton *addButton() const { return m_add; }
    RecordTableView *cartTable() const { return m_cartTable; }
    QLabel *cartTotalsLabel() const { return m_cartTotals; }
    CustomButton *saveButton() const { return m_save; }
    // "Cetak Label": shown after a delivery to the shop is booked, with its line quantities as
    // the labels per item.
    CustomButton *printLabelsButton() const { return m_printLabels; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool takeScanOutOfDialogField(QLineEdit *field, const QKeyEvent *key);
    QWidget *buildEntryForm();
    StockMovementCart &cart() const;
    void chooseKind(int index);
    void showKind(const TransaksiKind &kind);
    void showInvoice();
    void showCart();
    void setItemData(const BarangModel &item);
    void lookUpBarcode();
    void lookUp(const QString &barcode);
    void focusScan();
    void afterDialog();
    void lookUpKeptScan();
    void recomputeJumlah();
    void addLine();
    void clearLineFields();
    void openLine(int row);
    void editLine(std::size_t position);
    void goBack();
    void clearBooked();
    const std::vector<BarangModel> *lookupList() const;

    static QCoro::Task<void> requestInvoice(QPointer<TransaksiScreen> page, const TransaksiKind *kind);
    static QCoro::Task<std::vector<BarangModel>> loadDamagedGoods(QPointer<TransaksiScreen> page);
    static QCoro::Task<void> addNewItem(QPointer<TransaksiScreen> page);
    static QCoro::Task<void> askAboutLine(QPointer<TransaksiScreen> page, int row);
    static QCoro::Task<void> save(QPointer<TransaksiScreen> page);

    TransactionProvider &m_transactions;
    ItemProvider &m_items;

    const TransaksiKind *m_kind = nullptr;
    std::optional<BarangModel> m_item;
    std::optional<KondisiModel> m_kondisi;
    std::optional<SupplierModel> m_supplier;
    QString m_keterangan;
    // The damaged goods of the take-out and write-off kinds, once loaded; a barcode scanned
    // before they arrive, or while a dialog is open, is looked up when it can be.
    std::optional<std::vector<BarangModel>> m_damaged;
    QString m_pendingScan;
    QString m_scanKeys; // a scan still arriving where no field takes it (a button, a dialog)
    // A scan typed into a dialog's text field (the take-out remark), and the field as it was
    // before the scan's first key, so the scan can be taken back out of it.
    struct DialogFieldScan {
        QElapsedTimer clock;
        ScanBurst burst;
        QPointer<QLineEdit> field;
        QString textBefore;
        int cursorBefore = 0;
    } m_dialogFieldScan;
    bool m_choosing = false;
    bool m_saving = false;

    QStackedWidget *m_stack = nullptr;
    TransactionSelector *m_selector = nullptr;
    QWidget *m_form = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_invoice = nullptr;
    QLabel *m_booked = nullptr;
    QToolButton *m_back = nullptr;
    CustomFormField *m_bonExt = nullptr;
    CustomFormField *m_scan = nullptr;
    QHBoxLayout *m_itemSlot = nullptr;
    CustomDropdown<BarangModel> *m_itemDropdown = nullptr;
    CustomFormField *m_qty = nullptr;
    CustomFormField *m_qtyTersedia = nullptr;
    CustomFormField *m_satuan = nullptr;
    CustomFormField *m_hargaJual = nullptr;
    CustomFormField *m_jumlah = nullptr;
    CustomDropdown<KondisiModel> *m_kondisiDropdown = nullptr;
    CustomButton *m_add = nullptr;
    RecordTableView *m_cartTable = nullptr;
    RecordTableModel<CartBarangModel> *m_cartModel = nullptr;
    QLabel *m_cartTotals = nullptr;
    CustomButton *m_save = nullptr;
    CustomButton *m_printLabels = nullptr;
    std::vector<LabelItem> m_bookedLabels;
};
