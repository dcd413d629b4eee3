#pragma once

#include <QString>
#include <QtGlobal>

// The largest quantity any line may carry: a stock movement, a counted line, a promotion's quantity
// or quota. A scanned barcode typed into a quantity field is far above it, so the limit also keeps a
// scan from being booked as a quantity.
namespace QuantityLimit
{
inline constexpr qint64 max = 99999;
inline const QString exceededMessage = QStringLiteral("Quantity Tidak Boleh Lebih Dari 99,999");
} // namespace QuantityLimit
