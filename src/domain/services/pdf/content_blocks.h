#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

// The elements a document is made of. They are plain values in points and texts: everything that
// depends on the screen, the session or the clock is resolved while they are built, so the layout
// can run on any thread from a copy.

enum class FontFace { regular, bold };
enum class TextAlign { left, center, right };

struct TextStyle {
    FontFace face = FontFace::regular;
    double size = 8;
};

// One paragraph; wraps when wider than the space it is given.
struct TextLine {
    QString text;
    TextStyle style;
    TextAlign align = TextAlign::left;
};

// Fixed vertical space.
struct Gap {
    double height = 0;
};

using HalfItem = std::variant<TextLine, Gap>;

// Two equal halves side by side, each a stack of lines, vertically centred on each other.
struct TwoHalves {
    std::vector<HalfItem> left;
    std::vector<HalfItem> right;
};

// Column widths divide the text width in proportion to the flex factors; a column without an
// alignment is centred in the header row and top-left in data rows. Heights are minimum row heights.
struct TextTable {
    QStringList headers;
    std::vector<QStringList> rows;
    std::vector<double> flex;
    std::vector<std::optional<TextAlign>> alignments;
    TextStyle headerStyle{FontFace::bold, 8};
    TextStyle cellStyle{FontFace::regular, 8};
    double headerHeight = 0;
    double cellHeight = 0;
};

// A single row styled like a header row (a rule above and below), for sub-totals and totals.
// Empty texts are blank cells.
struct Band {
    QStringList texts;
    std::vector<double> flex;
    std::vector<std::optional<TextAlign>> alignments;
    TextStyle style{FontFace::bold, 8};
    double height = 0;
};

using ContentBlock = std::variant<TextLine, TwoHalves, Gap, TextTable, Band>;
using PdfContent = std::vector<ContentBlock>;
