#pragma once

#include "domain/label/barcode_symbol.h"
#include "domain/label/label_sheet_layout.h"
#include "domain/models/barang_model.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// One item to label: what the label shows and how many labels of it.
struct LabelItem {
    QString name;
    qint64 price = 0;
    QString barcode; // empty: the label shows "Tanpa Barcode" instead of bars
    qint64 copies = 1;

    // The shelf label of an item: its name, its selling price and its barcode.
    static LabelItem of(const BarangModel &item, qint64 copies = 1);
};

// Where the parts of a label go, in millimetres from its top-left corner, and how wide a bar
// module may be. The PDF and the preview both draw from it.
struct LabelGeometry {
    static constexpr double minModule = 0.25; // thinner bars print unreadable
    static constexpr double maxModule = 0.5;
    static constexpr double lineSpacing = 1.2; // line height per font size
    static constexpr double mmPerPoint = 25.4 / 72;
    static constexpr double sidePaddingMm = 0.75;

    LabelGeometry(double width, double height);

    double width;
    double height;
    double innerWidth() const { return width - 2 * sidePadding; }
    double padding;     // above and below
    double sidePadding; // left and right; the quiet zones keep the bars further in
    double nameSize;    // points; the name takes at most two lines
    double priceSize;
    double digitsSize;
    double nameTop;
    double priceTop;
    double barsTop;
    double barsHeight;
    double digitsTop;

    double lineHeight(double size) const { return size * lineSpacing * mmPerPoint; }
    // The module width `symbol` is drawn with on this label, quiet zones included in the width;
    // nullopt when it would be thinner than minModule.
    std::optional<double> moduleWidth(const BarcodeSymbol &symbol) const;
    // Where the symbol's first module starts, so the symbol with its quiet zones is centred.
    double barsLeft(const BarcodeSymbol &symbol, double module) const;
};

// A print of labels: the sheet, the label to begin with on the first sheet (for a sheet fed again
// after part of it was used) and the items. Checked as a whole before anything is drawn.
class LabelJob
{
public:
    static constexpr qint64 maxLabels = 10000;

    // A label to draw: the item, its encoded barcode (none for an empty code) and its place.
    struct Placed {
        const LabelItem &item;
        const BarcodeSymbol *symbol;
        int sheet;
        int position; // on its sheet, 0 for the top-left label
    };

    LabelJob(LabelSheetLayout layout, int startLabel, std::vector<LabelItem> items);

    const LabelSheetLayout &layout() const { return m_layout; }
    int startLabel() const { return m_startLabel; }
    const std::vector<LabelItem> &items() const { return m_items; }
    qint64 labelCount() const;
    int sheetCount() const;

    // Why the job cannot be printed, as a toast says it; nullopt when it can.
    std::optional<QString> refusal() const;
    // Calls `draw` for every label in order, up to `limit` labels; only for a job without refusal.
    void forEachLabel(const std::function<void(const Placed &)> &draw, qint64 limit = maxLabels) const;

    // "Rp 12.500"
    static QString priceText(qint64 price);

private:
    LabelSheetLayout m_layout;
    int m_startLabel;
    std::vector<LabelItem> m_items;
    std::vector<std::optional<BarcodeSymbol>> m_symbols; // by item
};
