#pragma once

#include "domain/client/user_action.h"
#include "domain/models/get_stock_opname_number.h"
#include "domain/models/send_transaction_model.h"
#include "domain/repository/transaction/transaction_repository.h"
#include "domain/transaction/stock_movement_cart.h"
#include "provider/utility_provider.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <optional>
#include <utility>

class TransactionService;

// The invoice number of the stock transaction being entered ("" while no kind is chosen), the
// cart of each kind, the number of the stock count being started, and the submission of a cart.
// Every server call raises the loading overlay; a failure is shown and leaves the numbers as
// described per operation.
class TransactionProvider : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Called once at start; notifies.
    void initUtility(UtilityProvider *utility);

    const QString &invoice() const { return m_invoice; }
    const QString &stockOpnameNumber() const { return m_stockOpnameNumber; }

    // Each stores a received non-empty number as the invoice number and notifies; otherwise the
    // invoice number stays as it was.
    QCoro::Task<void> getInvoiceAddItem();
    QCoro::Task<void> getInvoiceMutationItem();
    QCoro::Task<void> getInvoiceMTakeItem();
    QCoro::Task<void> getInvoiceWasteItem();

    // The cart of a kind ("ADD", "RETUR", "TAKE", "WASTE"): it lives as long as the program, so
    // leaving the page keeps what was entered until the kind is chosen again.
    StockMovementCart &cart(const QString &kind);

    // Posts the lines to the kind's path: "ADD", "RETUR", "TAKE", anything else as "WASTE".
    // Once the server has booked them: the number it booked them under ("" when its answer names
    // none), after notifying. Nothing after a failure. The cart is not touched here.
    QCoro::Task<std::optional<QString>> sendTransaction(SendTransactionModel model, QString kind);

    // Back to no kind chosen; notifies.
    void clearInvoice();

    // What the transaction page held besides the cart and the invoice number when the lock screen
    // replaced it, kept for the page made after unlocking.
    struct KeptEntry {
        QString kind;
        QString noExt;
        QString alasan;
        QString userId; // whose session it was
    };
    void keepEntry(KeptEntry entry) { m_keptEntry = std::move(entry); }
    std::optional<KeptEntry> takeKeptEntry() { return std::exchange(m_keptEntry, std::nullopt); }

    // Empties the stock-count number at once; it holds the new number only after a successful reply.
    QCoro::Task<void> getInvoiceStockOpname(GetStockOpnameNumber request);

signals:
    void changed();
    // A movement was booked: the stock has changed.
    void booked();

private:
    QCoro::Task<void> requestInvoice(QCoro::Task<ApiReturnValue<QString>> (TransactionService::*operation)());

    QPointer<UtilityProvider> m_utility;
    QString m_invoice;
    QString m_stockOpnameNumber;
    std::optional<KeptEntry> m_keptEntry;
    std::map<QString, StockMovementCart> m_carts;
    // The booking of a cart: "Simpan" on the same cart after a lost answer sends the same key.
    UserAction m_booking;
};
