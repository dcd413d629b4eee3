#pragma once

#include "domain/services/pdf/true_type_font.h"

#include <QString>
#include <cstdint>
#include <vector>

// A text broken into lines no wider than a given width: at spaces where it can, inside a word
// where one word alone is too wide, and at every line feed. Reused from text to text, so a long
// table allocates only while its widest cell grows.
class WrappedText
{
public:
    struct Line {
        size_t begin; // into glyphs()
        size_t end;
        double width; // points
    };

    // The widths, in font units, a text needs: its widest line unbroken, and its widest word.
    struct Extent {
        long line = 0;
        long word = 0;
    };
    static Extent measure(const TrueTypeFont &font, const QString &text);

    void wrap(const TrueTypeFont &font, double size, const QString &text, double maxWidth);

    const std::vector<uint16_t> &glyphs() const { return m_glyphs; }
    const std::vector<Line> &lines() const { return m_lines; } // at least one, maybe empty

private:
    void endLine(size_t end);

    const TrueTypeFont *m_font = nullptr;
    double m_scale = 0; // points per font unit
    uint16_t m_space = 0;
    std::vector<uint16_t> m_glyphs;
    std::vector<Line> m_lines;
    size_t m_lineStart = 0;
};
