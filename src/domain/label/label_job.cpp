/*
 * Plans a print of labels: it encodes the barcodes up front, checks the whole job and then deals
 * the labels out over the sheets. refusal() has to be asked before drawing, as it establishes what
 * forEachLabel() and its callers rely on. The geometry works out the layout within one label from
 * its size, and refusal() uses it to reject barcodes that would print too thin.
 */
#include "domain/label/label_job.h"

#include "utility/helper.h"

#include <algorithm>
#include <cmath>

namespace
{

// Thousands grouped with dots, as amounts are written in Indonesian: 12500 -> "12.500".
QString grouped(qint64 number)
{
    return formatNumber(number).replace(QLatin1Char(','), QLatin1Char('.'));
}

} // namespace

LabelItem LabelItem::of(const BarangModel &item, qint64 copies)
{
    return {item.namaBarang, item.hargaJual, item.barcode, copies};
}

// Works inwards from both edges: name and price from the top, digits from the bottom, bars in what
// is left. A height of 38.1 gives 9 point names, priceTop 9.12 and digitsTop 32.79; the room of
// about 19.4 is capped at 15, so the bars start at 17.79.
LabelGeometry::LabelGeometry(double width, double height)
    : width(width), height(height), sidePadding(sidePaddingMm)
{
    padding = std::min(1.5, height * 0.06);
    nameSize = std::clamp(height * 0.28, 5.5, 9.0);
    priceSize = nameSize + 1;
    digitsSize = nameSize;
    nameTop = padding;
    priceTop = nameTop + 2 * lineHeight(nameSize);
    digitsTop = height - padding - lineHeight(digitsSize);
    const double room = digitsTop - priceTop - lineHeight(priceSize);
    barsHeight = std::min(room, 15.0);
    // Leftover room goes above the bars, so bars and digits stay together at the bottom.
    barsTop = digitsTop - barsHeight;
}

std::optional<double> LabelGeometry::moduleWidth(const BarcodeSymbol &symbol) const
{
    // An EAN-13 takes 113 modules with its quiet zones: an inner width of 36.6 gives 0.32 mm each,
    // while 62 would give 0.55 and is capped at 0.5.
    const double module = std::min(maxModule, innerWidth() / symbol.totalModules());
    if (module < minModule) return std::nullopt;
    return module;
}

double LabelGeometry::barsLeft(const BarcodeSymbol &symbol, double module) const
{
    return (width - symbol.totalModules() * module) / 2 + symbol.quietLeft() * module;
}

LabelJob::LabelJob(LabelSheetLayout layout, int startLabel, std::vector<LabelItem> items)
    : m_layout(std::move(layout)), m_startLabel(startLabel), m_items(std::move(items))
{
    // One entry per item, in the same order, as the two lists are read by the same index.
    m_symbols.reserve(m_items.size());
    for (const LabelItem &item : m_items)
        m_symbols.push_back(BarcodeSymbol::encode(item.barcode));
}

qint64 LabelJob::labelCount() const
{
    qint64 count = 0;
    // The cap is one above maxLabels, so a single oversized item still pushes the count over the
    // limit.
    for (const LabelItem &item : m_items)
        count += std::clamp<qint64>(item.copies, 0, maxLabels + 1); // no overflow on absurd copies
    return count;
}

int LabelJob::sheetCount() const
{
    const qint64 used = m_startLabel - 1 + labelCount();
    // Rounds up: starting at label 20 of 21 with 5 labels uses 24 places, and (24 + 20) / 21 = 2
    // sheets.
    return int((used + m_layout.labelsPerSheet() - 1) / m_layout.labelsPerSheet());
}

std::optional<QString> LabelJob::refusal() const
{
    if (m_startLabel < 1 || m_startLabel > m_layout.labelsPerSheet())
        return QStringLiteral("Label awal harus antara 1 dan %1").arg(m_layout.labelsPerSheet());
    // Checked apart from the count, where a negative number would pass as 0.
    for (const LabelItem &item : m_items)
        if (item.copies < 0) return QStringLiteral("Jumlah label %1 tidak valid").arg(item.name);
    const qint64 count = labelCount();
    if (count == 0) return QStringLiteral("Tidak ada label untuk dicetak");
    if (count > maxLabels)
        return QStringLiteral("Terlalu banyak label: paling banyak %1 label sekali cetak")
            .arg(grouped(maxLabels));
    const LabelGeometry geometry(m_layout.labelWidth, m_layout.labelHeight);
    for (size_t i = 0; i < m_items.size(); ++i) {
        // An empty barcode has no symbol by design, and an item without copies is not drawn.
        if (m_items[i].barcode.isEmpty() || m_items[i].copies == 0) continue;
        if (!m_symbols[i])
            return QStringLiteral("Barcode %1 berisi huruf yang tidak bisa dicetak").arg(m_items[i].barcode);
        if (!geometry.moduleWidth(*m_symbols[i]))
            return QStringLiteral("Barcode %1 terlalu panjang untuk label %2; pilih label yang lebih lebar")
                .arg(m_items[i].barcode, m_layout.name);
    }
    return std::nullopt;
}

void LabelJob::forEachLabel(const std::function<void(const Placed &)> &draw, qint64 limit) const
{
    const int perSheet = m_layout.labelsPerSheet();
    // Slots count from the first sheet's first label: with 21 per sheet, slot 20 is the last place
    // on sheet 0 and slot 21 is position 0 on sheet 1.
    qint64 slot = m_startLabel - 1, drawn = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const BarcodeSymbol *symbol = m_symbols[i] ? &*m_symbols[i] : nullptr;
        for (qint64 copy = 0; copy < m_items[i].copies; ++copy, ++slot) {
            if (drawn++ == limit) return;
            draw({m_items[i], symbol, int(slot / perSheet), int(slot % perSheet)});
        }
    }
}

QString LabelJob::priceText(qint64 price)
{
    return QStringLiteral("Rp ") + grouped(price);
}
