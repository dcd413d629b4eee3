/*
 * Keeps the lines of one stock movement with running totals, and builds both the submission and
 * the receipt from them. Adding runs every check first and changes lines and totals only after the
 * last has passed. Taking a line out subtracts exactly what adding it had summed, so the totals
 * need no recount. What is sent and what is printed get their supplier and destination texts from
 * the same two helpers and so agree.
 */
#include "domain/transaction/stock_movement_cart.h"

#include "utility/quantity_limit.h"

#include <QLatin1String>

namespace
{

// Only a missing supplier becomes "-"; an empty but present code is passed on as it is.
QString kodeSupplierOf(const std::optional<QString> &kodeSupplier)
{
    return kodeSupplier.value_or(QStringLiteral("-"));
}

// Presence decides, not content: an empty code still means sending to a supplier.
QString typeTindakanOf(const std::optional<QString> &kodeSupplier)
{
    return kodeSupplier ? QStringLiteral("KIRIM SUPPLIER") : QStringLiteral("KIRIM TOKO");
}

} // namespace

bool StockMovementCart::movesExistingStock(const QString &kindCode)
{
    // The comparison is exact and case-sensitive, so any other spelling counts as moving existing
    // stock.
    return kindCode != QLatin1String("ADD");
}

QString StockMovementCart::message(Refusal refusal)
{
    switch (refusal) {
    case Refusal::zeroQuantity:
        return QStringLiteral("Quantity Tidak Boleh 0");
    case Refusal::aboveLimit:
        return QuantityLimit::exceededMessage;
    case Refusal::noCondition:
        return QStringLiteral("Kondisi Barang Wajib Dipilih");
    case Refusal::aboveAvailable:
        return QStringLiteral("Quantity Tidak Boleh Lebih Dari Quantity Tersedia");
    case Refusal::noBarcode:
        return QStringLiteral("Barang Tidak Memiliki Barcode");
    case Refusal::amountTooLarge:
        return QStringLiteral("Jumlah Terlalu Besar");
    }
    // Reached only with a value outside the enum. Without a default label the compiler can warn
    // when a new refusal has no text.
    return {};
}

std::optional<StockMovementCart::Refusal> StockMovementCart::add(const Entry &entry)
{
    // Refuses negative quantities too, which would otherwise lower the totals and the moved sum.
    if (entry.qty <= 0) return Refusal::zeroQuantity;
    if (entry.qty > QuantityLimit::max) return Refusal::aboveLimit;
    // With 10 available and 7 already in the lines, an entry of 4 is refused (11 > 10) and an
    // entry of 3 still fits.
    if (m_movesExistingStock) {
        if (!entry.kondisi) return Refusal::noCondition;
        // What the lines already move of this item counts against the same available stock; both
        // are at most lines x limit, far from overflowing.
        if (movedOf(entry.item.barcode) + entry.qty > entry.item.qty) return Refusal::aboveAvailable;
    }
    // The server knows the moved item only by its barcode.
    if (entry.item.barcode.trimmed().isEmpty()) return Refusal::noBarcode;
    qint64 amount = 0;
    qint64 total = 0;
    // The builtins return true on overflow and store the result otherwise; the sum is tried only
    // when the product fitted. With 10000 in the cart, 3 pieces at 2500 give an amount of 7500 and
    // a total of 17500.
    if (entry.price < 0 || __builtin_mul_overflow(entry.price, entry.qty, &amount) ||
        __builtin_add_overflow(m_totals.amount, amount, &total))
        return Refusal::amountTooLarge;

    CartBarangModel line;
    line.barcode = entry.item.barcode;
    line.kodeSatuan = entry.item.kodeSatuan;
    line.hargaJual = entry.price;
    line.qty = entry.qty;
    line.qtyTersedia = entry.item.qty;
    line.jumlah = amount;
    line.kondisi = entry.kondisi ? entry.kondisi->kondisi : QStringLiteral("-");
    line.kondisiModel = entry.kondisi;
    line.noExt = entry.noExt;
    // The whole record stays with the line, so receiptLines can print the item's name and unit.
    line.barangModel = entry.item;
    m_lines.push_back(std::move(line));
    // Must follow the push_back, since the line count is read from the vector.
    m_totals = Totals{.lines = qsizetype(m_lines.size()), .qty = m_totals.qty + entry.qty, .amount = total};
    return std::nullopt;
}

CartBarangModel StockMovementCart::take(std::size_t position)
{
    // at() throws std::out_of_range for a bad position before anything has changed. The copy is
    // needed because erase destroys the element.
    CartBarangModel line = m_lines.at(position);
    m_lines.erase(m_lines.begin() + qsizetype(position));
    // Uses the amount stored in the line, the same number that add put into the total.
    m_totals = Totals{.lines = qsizetype(m_lines.size()),
                      .qty = m_totals.qty - line.qty,
                      .amount = m_totals.amount - line.jumlah};
    return line;
}

void StockMovementCart::clear()
{
    m_lines.clear();
    m_totals = Totals{};
}

qint64 StockMovementCart::movedOf(const QString &barcode) const
{
    qint64 moved = 0;
    // Lines of one barcode count together whatever their condition or price.
    for (const CartBarangModel &line : m_lines)
        if (line.barcode == barcode) moved += line.qty;
    return moved;
}

SendTransactionModel StockMovementCart::submission(const QString &alasan,
                                                   const std::optional<QString> &kodeSupplier) const
{
    SendTransactionModel model;
    model.detailBarang.reserve(m_lines.size());
    // Works on copies, so the cart keeps its lines unchanged and can be submitted again.
    for (const CartBarangModel &line : m_lines)
        model.detailBarang.push_back(
            line.copyWith(alasan, kodeSupplierOf(kodeSupplier), typeTindakanOf(kodeSupplier)));
    return model;
}

std::vector<TransaksiModel> StockMovementCart::receiptLines(const QString &alasan,
                                                            const std::optional<QString> &kodeSupplier) const
{
    std::vector<TransaksiModel> receipt;
    receipt.reserve(m_lines.size());
    for (const CartBarangModel &line : m_lines)
        receipt.push_back(TransaksiModel{
            .kodeBarcode = line.barcode,
            .namaBarang = line.barangModel ? line.barangModel->namaBarang : QStringLiteral("-"),
            .kondisi = line.kondisi,
            .qty = line.qty,
            .kodeSatuan = line.barangModel ? line.barangModel->kodeSatuan : QStringLiteral("-"),
            .hargaJual = line.hargaJual,
            .jumlah = line.jumlah,
            .kodeSupplier = kodeSupplierOf(kodeSupplier),
            .alasan = alasan,
            .typeTindakan = typeTindakanOf(kodeSupplier),
        });
    return receipt;
}
