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

// How a column of a table or band takes its width.
enum class ColumnFit {
    share, // its flex share of what the whole columns leave, wrapping between words
    whole, // the width its widest value needs, never broken: amounts, numbers, codes, dates
};

// Without fits, column widths divide the text width in proportion to the flex factors. With fits,
// the tables and bands of a document that have the same fits and flex form one grid: whole columns
// take the width of their widest value (a band's label without digits only its widest word, so it
// may wrap), share columns divide the rest by flex but keep their widest word whole where they can.
// When a grid cannot fit so, its font steps down to 6.5 pt, then the document turns landscape.
// A column without an alignment is centred in the header row and top-left in data rows. Heights
// are minimum row heights.
struct TextTable {
    QStringList headers;
    std::vector<QStringList> rows;
    std::vector<double> flex;
    std::vector<std::optional<TextAlign>> alignments;
    std::vector<ColumnFit> fits;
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
    std::vector<ColumnFit> fits;
    TextStyle style{FontFace::bold, 8};
    double height = 0;
};

using ContentBlock = std::variant<TextLine, TwoHalves, Gap, TextTable, Band>;
using PdfContent = std::vector<ContentBlock>;
