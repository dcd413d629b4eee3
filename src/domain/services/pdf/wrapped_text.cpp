#include "domain/services/pdf/wrapped_text.h"

#include <algorithm>

namespace
{
// The next character to lay out, a surrogate pair joined: a line break as it is, a tab as a
// space, and 0 for any other control character, which takes no room.
char32_t nextCharacter(const char16_t *&p, const char16_t *end)
{
    char32_t character = *p++;
    if (QChar::isHighSurrogate(character) && p < end && QChar::isLowSurrogate(*p))
        character = QChar::surrogateToUcs4(char16_t(character), *p++);
    if (character == u'\t') return u' ';
    if (character != u'\n' && (character < 0x20 || character == 0x7F)) return 0;
    return character;
}
} // namespace

void WrappedText::endLine(size_t end)
{
    size_t last = end;
    while (last > m_lineStart && m_glyphs[last - 1] == m_space) // trailing spaces take no room
        --last;
    long units = 0;
    for (size_t i = m_lineStart; i < last; ++i)
        units += m_font->advance(m_glyphs[i]);
    m_lines.push_back({m_lineStart, last, units * m_scale});
    m_lineStart = end;
}

WrappedText::Extent WrappedText::measure(const TrueTypeFont &font, const QString &text)
{
    Extent extent;
    long line = 0, word = 0;
    const uint16_t space = font.glyphFor(U' ');
    auto endWord = [&] {
        extent.word = std::max(extent.word, word);
        word = 0;
    };
    const char16_t *p = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *end = p + text.size();
    while (p < end) {
        const char32_t character = nextCharacter(p, end);
        if (character == u'\n') {
            endWord();
            extent.line = std::max(extent.line, line);
            line = 0;
            continue;
        }
        if (character == 0) continue;
        const uint16_t glyph = font.glyphFor(character);
        if (glyph == space) {
            endWord();
            line += font.advance(glyph);
            continue;
        }
        word += font.advance(glyph);
        line += font.advance(glyph);
        extent.line = std::max(extent.line, line); // trailing spaces take no room
    }
    endWord();
    return extent;
}

void WrappedText::wrap(const TrueTypeFont &font, double size, const QString &text, double maxWidth)
{
    m_font = &font;
    m_scale = size / font.unitsPerEm();
    m_space = font.glyphFor(U' ');
    m_glyphs.clear();
    m_lines.clear();
    m_lineStart = 0;
    const long limit = long(maxWidth / m_scale + 1e-6);
    long width = 0;     // of the current line so far
    size_t breakAt = 0; // just after the last space of the current line; 0: none
    long widthAtBreak = 0;
    bool afterWrap = false; // the current line began at a soft break

    const char16_t *p = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *end = p + text.size();
    while (p < end) {
        const char32_t character = nextCharacter(p, end);
        if (character == u'\n') {
            endLine(m_glyphs.size());
            width = 0, breakAt = 0, afterWrap = false;
            continue;
        }
        if (character == 0) continue;
        const bool space = character == u' ';
        if (space && afterWrap && m_glyphs.size() == m_lineStart)
            continue; // no space at the start of a wrapped line
        const uint16_t glyph = font.glyphFor(character);
        const long advance = font.advance(glyph);
        if (!space && width + advance > limit && m_glyphs.size() > m_lineStart) {
            if (breakAt > m_lineStart) {
                endLine(breakAt);
                width -= widthAtBreak;
            }
            if (width + advance > limit && m_glyphs.size() > m_lineStart) {
                endLine(m_glyphs.size()); // a word wider than the line is broken where it overflows
                width = 0;
            }
            breakAt = 0;
            afterWrap = true;
        }
        m_glyphs.push_back(glyph);
        width += advance;
        if (space) {
            breakAt = m_glyphs.size();
            widthAtBreak = width;
        }
    }
    endLine(m_glyphs.size());
}
