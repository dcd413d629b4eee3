/*
 * Builds and changes the lines of a stock count and sums them up. Every line passes through the
 * private constructor, which works out the difference, so no path can keep an outdated one.
 * Changes return a new line and leave the old one as it was; plus goes through correctedTo, so
 * both share one limit check.
 */
#include "domain/models/counted_line.h"

#include "utility/quantity_limit.h"

CountedLine::CountedLine(DetailBarang record) : m_record(std::move(record))
{
    // With a stock of 10 and 7 counted the difference is -3; two more units make it 9 and -1.
    m_record.selisih = m_record.quantity - m_record.stock;
}

std::optional<CountedLine> CountedLine::of(const StockOpnameDetailItem &item, qint64 quantity,
                                           const QString &noStockOpname, const QString &location,
                                           const QString &waktu)
{
    if (!allowed(quantity)) return std::nullopt;
    DetailBarang record;
    record.barcode = item.barcode;
    record.harga = item.hargaDisc;
    record.kodeSatuan = item.kodeSatuan;
    record.kodeBarang = item.kodeBarang;
    record.namaBarang = item.namaBarang;
    record.stock = item.qty;
    record.quantity = quantity;
    record.waktu = waktu;
    record.noStockOpname = noStockOpname;
    record.location = location;
    return CountedLine(std::move(record));
}

CountedLine CountedLine::fromRecord(DetailBarang record)
{
    return CountedLine(std::move(record));
}

bool CountedLine::allowed(qint64 quantity)
{
    return quantity >= 0 && quantity <= QuantityLimit::max;
}

std::optional<CountedLine> CountedLine::plus(qint64 units) const
{
    // Both are within the limit, so the sum cannot overflow.
    if (!allowed(units)) return std::nullopt;
    // The sum is checked again there, since two allowed numbers can add up to more than the limit.
    return correctedTo(m_record.quantity + units);
}

std::optional<CountedLine> CountedLine::correctedTo(qint64 quantity) const
{
    if (!allowed(quantity)) return std::nullopt;
    // The first count keeps its price, time and system stock; only the quantity changes.
    DetailBarang record = m_record;
    record.quantity = quantity;
    return CountedLine(std::move(record));
}

CountSummary CountSummary::of(const std::vector<DetailBarang> &lines)
{
    CountSummary summary;
    summary.lines = qsizetype(lines.size());
    for (const DetailBarang &line : lines) {
        summary.items += line.quantity;
        // Differences carry their sign and can cancel out: +2 and -2 give 0, so a zero total does
        // not prove that each line matches.
        summary.totalDifference += line.selisih;
    }
    return summary;
}
