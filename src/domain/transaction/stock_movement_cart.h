#pragma once

#include "domain/models/barang_model.h"
#include "domain/models/cart_barang_model.h"
#include "domain/models/kondisi_model.h"
#include "domain/models/send_transaction_model.h"
#include "domain/models/transaksi_model.h"

#include <QString>
#include <optional>
#include <vector>

// The lines of one stock movement and the rules a line must pass to join them. The available
// stock of an item comes from its record (the shop stock, or the damaged stock for the kinds that
// take damaged goods out), never from what a field shows; amounts and totals never overflow. The
// page shows it, the state holder keeps one per kind and the submission is made from it.
class StockMovementCart
{
public:
    // Why a line was refused, in the order the checks run.
    enum class Refusal { zeroQuantity, aboveLimit, noCondition, aboveAvailable, noBarcode, amountTooLarge };

    // What the user entered for one line.
    struct Entry {
        BarangModel item;
        qint64 qty = 0;
        qint64 price = 0;
        std::optional<KondisiModel> kondisi;
        QString noExt;
    };

    struct Totals {
        qsizetype lines = 0;
        qint64 qty = 0;
        qint64 amount = 0;
        bool operator==(const Totals &other) const = default;
    };

    // Every kind but adding stock ("ADD") moves stock that exists: its lines need a condition and
    // may not move more than is available.
    static bool movesExistingStock(const QString &kindCode);
    static QString message(Refusal refusal);

    explicit StockMovementCart(bool movesExistingStock = false) : m_movesExistingStock(movesExistingStock) {}

    // Appends the entry as a line, or answers why not (and changes nothing).
    std::optional<Refusal> add(const Entry &entry);
    // Removes the line at `position` and gives it back (to be corrected and added again).
    CartBarangModel take(std::size_t position);
    void clear();

    const std::vector<CartBarangModel> &lines() const { return m_lines; }
    bool empty() const { return m_lines.empty(); }
    const Totals &totals() const { return m_totals; }
    // How much of the item with this barcode the lines move together.
    qint64 movedOf(const QString &barcode) const;

    // The lines as sent: with the remark, and to a supplier when one is given, else to the shop.
    SendTransactionModel submission(const QString &alasan, const std::optional<QString> &kodeSupplier) const;
    // The same lines as the receipt prints them.
    std::vector<TransaksiModel> receiptLines(const QString &alasan,
                                             const std::optional<QString> &kodeSupplier) const;

private:
    bool m_movesExistingStock = false;
    std::vector<CartBarangModel> m_lines;
    Totals m_totals;
};
