#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

// A TrueType font file read once: the character map, the advance widths and the vertical metrics
// the layout needs, and a subset of the file for embedding. Immutable after construction, so one
// instance can serve several threads.
class TrueTypeFont
{
public:
    // Throws std::runtime_error when `file` is not a usable TrueType font.
    explicit TrueTypeFont(QByteArray file);

    QByteArray postScriptName() const { return m_postScriptName; }
    int unitsPerEm() const { return m_unitsPerEm; }
    int ascent() const { return m_ascent; }   // above the baseline, font units
    int descent() const { return m_descent; } // below the baseline, positive, font units
    int capHeight() const { return m_capHeight; }
    int boundingBox(int index) const { return m_box[index]; } // xMin, yMin, xMax, yMax
    int glyphCount() const { return m_glyphCount; }

    // 0 (the missing-glyph box) for a character the font lacks.
    uint16_t glyphFor(char32_t character) const;
    int advance(uint16_t glyph) const { return m_advances[glyph < m_advances.size() ? glyph : 0]; }
    // The smallest character that maps to the glyph, 0 when none does.
    char32_t characterOf(uint16_t glyph) const
    {
        return glyph < m_characters.size() ? m_characters[glyph] : 0;
    }

    // A font file that keeps the glyph numbering but holds only the outlines of the glyphs marked
    // in `used` (and the parts they are composed of), so documents stay small.
    QByteArray subset(const std::vector<bool> &used) const;

private:
    struct Table {
        uint32_t offset = 0;
        uint32_t length = 0;
    };
    struct Group {
        char32_t first;
        char32_t last;
        uint32_t glyph;
    };

    Table table(const char *tag) const;
    const uchar *at(Table table, uint32_t offset, uint32_t size) const;
    void readMetrics();
    void readCharacterMap();
    void readFormat4(Table cmap, uint32_t offset);
    void readFormat12(Table cmap, uint32_t offset);
    void readName();
    uint32_t glyphOffset(uint32_t glyph) const;

    QByteArray m_file;
    std::vector<std::pair<uint32_t, Table>> m_tables;
    QByteArray m_postScriptName = "Font";
    int m_unitsPerEm = 1000;
    int m_ascent = 0;
    int m_descent = 0;
    int m_capHeight = 0;
    int m_box[4] = {};
    int m_glyphCount = 0;
    bool m_longOffsets = false;
    std::vector<uint16_t> m_basicPlane; // glyph of each character below U+10000
    std::vector<Group> m_supplementary; // characters above U+FFFF, sorted
    std::vector<uint16_t> m_advances;   // per glyph
    std::vector<char32_t> m_characters; // per glyph
};
