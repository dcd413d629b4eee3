#pragma once

#include "domain/models/detail_barang.h"
#include "domain/models/stock_opname_detail_item.h"

#include <optional>
#include <vector>

// One line of a running stock count and its rules, apart from any widget. A line is made from the
// item record the look-up answered (never from the text of fields); its quantity is a whole number
// from 0 to QuantityLimit::max, it can be corrected to any such number (a lower one included), and
// its difference is always the counted quantity minus the system stock.
class CountedLine
{
public:
    // `quantity` units of a looked-up item, counted now for the count `noStockOpname` at
    // `location`; nothing when the quantity is not allowed.
    static std::optional<CountedLine> of(const StockOpnameDetailItem &item, qint64 quantity,
                                         const QString &noStockOpname, const QString &location,
                                         const QString &waktu);
    // A line as the holder keeps and sends it; its difference is made anew from its figures.
    static CountedLine fromRecord(DetailBarang record);
    static bool allowed(qint64 quantity);

    // The line with `units` more (a repeated scan); nothing when that passes the limit.
    std::optional<CountedLine> plus(qint64 units) const;
    // The line with its quantity set to `quantity`; nothing when that is not allowed.
    std::optional<CountedLine> correctedTo(qint64 quantity) const;

    const QString &barcode() const { return m_record.barcode; }
    qint64 quantity() const { return m_record.quantity; }
    qint64 difference() const { return m_record.selisih; }
    const DetailBarang &record() const { return m_record; }

private:
    explicit CountedLine(DetailBarang record);

    DetailBarang m_record;
};

// What "Simpan" asks to confirm: the lines, the units counted and the sum of the differences.
struct CountSummary {
    qsizetype lines = 0;
    qint64 items = 0;
    qint64 totalDifference = 0;

    static CountSummary of(const std::vector<DetailBarang> &lines);
    bool operator==(const CountSummary &other) const = default;
};
