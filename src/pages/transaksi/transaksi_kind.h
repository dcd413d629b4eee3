#pragma once

#include "domain/transaction/stock_movement_cart.h"
#include "provider/transaction_provider.h"

#include <QString>
#include <array>

// One of the four stock movements the transaction page enters, with everything that differs by
// kind: its code for the server, its card, its receipt and the checks of its lines.
struct TransaksiKind {
    QString code;         // "ADD", "RETUR", "TAKE", "WASTE"
    QString caption;      // card caption and page title
    QString picture;      // resource path of the card's picture
    QString receiptTitle; // title of the printed receipt
    QCoro::Task<void> (TransactionProvider::*requestInvoice)();
    bool fromDamagedGoods; // items are chosen, scanned and checked among the damaged goods

    // Every kind but adding stock: a condition per line, quantities checked against the
    // available stock, and a receiver's signature line on the receipt.
    bool movesExistingStock() const { return StockMovementCart::movesExistingStock(code); }
    // Taking damaged goods out asks where they go before sending.
    bool asksDestination() const { return code == QLatin1String("TAKE"); }
    // A delivery into the shop ("Tambah Stock Toko"), whose items want shelf labels.
    bool deliversToShop() const { return code == QLatin1String("ADD"); }

    // In the order of the cards.
    static const std::array<TransaksiKind, 4> &all();
    static const TransaksiKind *byCode(const QString &code);
};
