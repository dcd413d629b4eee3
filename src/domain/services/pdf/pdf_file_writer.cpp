/*
 * Builds the PDF as one growing byte buffer and notes where each object starts, because the
 * cross-reference table written last needs those positions. A page goes through beginPage(), then
 * text() and rule() calls in either order, then endPage(), which turns the two operator buffers
 * into a content stream and a page object. Meanwhile text() flags the glyphs it drew. finish()
 * comes once, after the last endPage(), and uses those flags to embed the needed part of each
 * font.
 */
#include "domain/services/pdf/pdf_file_writer.h"

#include <algorithm>
#include <cmath>

namespace
{

// Fixed object numbers; pages take the numbers after them.
constexpr int catalogObject = 1;
constexpr int pageTreeObject = 2;
constexpr int resourcesObject = 3;
constexpr int firstFontObject = 4; // five objects per face
constexpr int objectsPerFace = 5;
// Regular takes objects 4 to 8 and bold 9 to 13, so newObject() hands out 14 first.
constexpr int firstFreeObject = firstFontObject + 2 * objectsPerFace;

// Two decimals are finer than any printer resolves; trailing zeros dropped.
void appendNumber(QByteArray &out, double value)
{
    // Rounding comes before the sign test, so -0.004 becomes 0 and prints as "0", not "-0".
    long long hundredths = std::llround(value * 100);
    if (hundredths < 0) {
        out.append('-');
        hundredths = -hundredths;
    }
    char digits[24];
    int length = 0;
    long long whole = hundredths / 100;
    // Digits come out lowest first and are appended in reverse; the do-while gives a whole part of
    // 0 its "0".
    do {
        digits[length++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    while (length)
        out.append(digits[--length]);
    // 305 hundredths end in ".05" and 1250 in ".5"; a fraction of 0 prints no point.
    if (const int fraction = int(hundredths % 100)) {
        out.append('.');
        out.append(char('0' + fraction / 10));
        if (fraction % 10) out.append(char('0' + fraction % 10));
    }
}

void appendHex16(QByteArray &out, uint32_t value)
{
    static const char hex[] = "0123456789ABCDEF";
    const char digits[4] = {hex[value >> 12 & 15], hex[value >> 8 & 15], hex[value >> 4 & 15],
                            hex[value & 15]};
    out.append(digits, 4);
}

// UTF-16 in hex, as a character map target.
void appendUtf16(QByteArray &out, char32_t character)
{
    if (character < 0x10000) {
        appendHex16(out, character);
        return;
    }
    // Characters beyond 16 bits need a surrogate pair: U+1F600 less 0x10000 is 0xF600, which gives
    // D83D and DE00.
    character -= 0x10000;
    appendHex16(out, 0xD800 + (character >> 10));
    appendHex16(out, 0xDC00 + (character & 0x3FF));
}

QByteArray deflated(const QByteArray &data)
{
    // qCompress puts the length in front of a zlib stream; the stream is what FlateDecode reads.
    QByteArray packed = qCompress(data, 1);
    packed.remove(0, 4);
    return packed;
}

QByteArray reference(int object)
{
    return QByteArray::number(object) + " 0 R";
}

} // namespace

PdfFileWriter::PdfFileWriter(DocumentFonts fonts, double pageWidth, double pageHeight)
    : m_fonts(std::move(fonts)), m_width(pageWidth), m_height(pageHeight), m_offsets(firstFreeObject, 0)
{
    m_used[0].assign(m_fonts.face(FontFace::regular).glyphCount(), false);
    m_used[1].assign(m_fonts.face(FontFace::bold).glyphCount(), false);
    // The four high bytes in the comment line mark the file as binary for tools that might treat
    // it as text.
    m_file.append("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

// Only reserves a number; its offset stays 0 until beginObject() is called with it, which must
// happen before finish() writes the table.
int PdfFileWriter::newObject()
{
    m_offsets.push_back(0);
    return int(m_offsets.size()) - 1;
}

// The offset is the buffer's current length, so the previous object must be closed before this
// call.
void PdfFileWriter::beginObject(int number)
{
    m_offsets[number] = m_file.size();
    m_file.append(QByteArray::number(number) + " 0 obj\n");
}

void PdfFileWriter::writeStream(int number, const QByteArray &data, const QByteArray &extraEntries)
{
    const QByteArray packed = deflated(data);
    beginObject(number);
    // /Length counts the compressed bytes alone, without the line break before endstream.
    m_file.append("<< /Length " + QByteArray::number(packed.size()) + " /Filter /FlateDecode" + extraEntries +
                  " >>\nstream\n");
    m_file.append(packed);
    m_file.append("\nendstream\nendobj\n");
}

void PdfFileWriter::beginPage()
{
    m_graphics.clear();
    m_text.clear();
    // Each content stream starts with no font selected, so the first run of a page must emit Tf
    // even if it matches the last run of the page before.
    m_currentFace = -1;
}

void PdfFileWriter::text(FontFace face, double size, double x, double baseline, const uint16_t *glyphs,
                         size_t count)
{
    if (!count) return;
    const int faceIndex = face == FontFace::bold ? 1 : 0;
    if (faceIndex != m_currentFace || size != m_currentSize) {
        m_text.append(faceIndex ? "/F1 " : "/F0 ");
        appendNumber(m_text, size);
        m_text.append(" Tf\n");
        m_currentFace = faceIndex;
        m_currentSize = size;
    }
    m_text.append("1 0 0 1 ");
    appendNumber(m_text, x);
    m_text.append(' ');
    // PDF measures upwards from the bottom edge: on a page 842 high, a baseline 100 from the top
    // is written as 742.
    appendNumber(m_text, m_height - baseline);
    m_text.append(" Tm <");
    std::vector<bool> &used = m_used[faceIndex];
    for (size_t i = 0; i < count; ++i) {
        appendHex16(m_text, glyphs[i]);
        if (glyphs[i] < used.size()) used[glyphs[i]] = true;
    }
    m_text.append("> Tj\n");
}

void PdfFileWriter::rule(double x, double top, double width, double thickness)
{
    appendNumber(m_graphics, x);
    m_graphics.append(' ');
    // The re operator takes the lower left corner, so the thickness comes off too: height 842, top
    // 100 and thickness 0.4 give 741.6.
    appendNumber(m_graphics, m_height - top - thickness);
    m_graphics.append(' ');
    appendNumber(m_graphics, width);
    m_graphics.append(' ');
    appendNumber(m_graphics, thickness);
    m_graphics.append(" re f\n");
}

void PdfFileWriter::endPage()
{
    const int content = newObject();
    // Rules are paths, which may not appear inside a text object: they go first.
    m_graphics.append("BT\n");
    m_graphics.append(m_text);
    m_graphics.append("ET\n");
    writeStream(content, m_graphics);
    const int page = newObject();
    beginObject(page);
    m_file.append("<< /Type /Page /Parent " + reference(pageTreeObject) + " /Resources " +
                  reference(resourcesObject) + " /Contents " + reference(content) + " >>\nendobj\n");
    m_pages.push_back(page);
}

// Must run after the last text(), since the widths, the subset and the Unicode map all come from
// the used flags. A face without text still gets its five objects, because the resources name both
// faces.
void PdfFileWriter::writeFont(FontFace face)
{
    const int index = face == FontFace::bold ? 1 : 0;
    const TrueTypeFont &font = m_fonts.face(face);
    const std::vector<bool> &used = m_used[index];
    const int type0 = firstFontObject + objectsPerFace * index, cidFont = type0 + 1, descriptor = type0 + 2,
              file = type0 + 3, toUnicode = type0 + 4;
    const QByteArray name = QByteArray(index ? "BOFFBB+" : "BOFFAA+") + font.postScriptName();
    // PDF font metrics count 1000 units per em: with 2048 units per em, an advance of 1024 becomes
    // 500.
    const double scale = 1000.0 / font.unitsPerEm();

    beginObject(type0);
    m_file.append("<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                  " /Encoding /Identity-H /DescendantFonts [" + reference(cidFont) + "] /ToUnicode " +
                  reference(toUnicode) + " >>\nendobj\n");

    QByteArray widths;
    for (size_t glyph = 0; glyph < used.size(); ++glyph) {
        if (!used[glyph]) continue;
        widths.append(QByteArray::number(qulonglong(glyph)) + " [");
        // Neighbouring used glyphs share one bracket: glyphs 3, 4 and 7 give "3 [w3 w4 ]" and "7
        // [w7 ]". The glyph that ends a run is unused, so the outer loop's increment may skip it.
        for (; glyph < used.size() && used[glyph]; ++glyph) {
            appendNumber(widths, font.advance(uint16_t(glyph)) * scale);
            widths.append(' ');
        }
        widths.append("]\n");
    }
    // The identity encoding and glyph map make the codes in the page text plain glyph numbers, so
    // the subset has to keep the font's own numbering.
    beginObject(cidFont);
    m_file.append(
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
        reference(descriptor) + " /CIDToGIDMap /Identity /DW " +
        QByteArray::number(std::lround(font.advance(0) * scale)) + " /W [" + widths + "] >>\nendobj\n");

    QByteArray box;
    for (int i = 0; i < 4; ++i) {
        appendNumber(box, font.boundingBox(i) * scale);
        box.append(i < 3 ? " " : "");
    }
    beginObject(descriptor);
    m_file.append("<< /Type /FontDescriptor /FontName /" + name + " /Flags 32 /FontBBox [" + box +
                  "] /ItalicAngle 0 /Ascent " + QByteArray::number(std::lround(font.ascent() * scale)) +
                  " /Descent " + QByteArray::number(-std::lround(font.descent() * scale)) + " /CapHeight " +
                  QByteArray::number(std::lround(font.capHeight() * scale)) + " /StemV " +
                  QByteArray(index ? "120" : "80") + " /FontFile2 " + reference(file) + " >>\nendobj\n");

    const QByteArray program = font.subset(used);
    // /Length1 is the size of the font program before compression, unlike the /Length that
    // writeStream() adds.
    writeStream(file, program, " /Length1 " + QByteArray::number(program.size()));

    QByteArray map("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                   "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
    std::vector<uint16_t> mapped;
    // Glyph 0 is the missing-glyph shape and stands for no character; glyphs for which
    // characterOf() answers 0 are left out too.
    for (size_t glyph = 1; glyph < used.size(); ++glyph)
        if (used[glyph] && font.characterOf(uint16_t(glyph))) mapped.push_back(uint16_t(glyph));
    // A bfchar block may hold at most 100 entries, so 250 mapped glyphs become blocks of 100, 100
    // and 50.
    for (size_t start = 0; start < mapped.size(); start += 100) {
        const size_t end = std::min(mapped.size(), start + 100);
        map.append(QByteArray::number(qulonglong(end - start)) + " beginbfchar\n");
        for (size_t i = start; i < end; ++i) {
            map.append('<');
            appendHex16(map, mapped[i]);
            map.append("> <");
            appendUtf16(map, font.characterOf(mapped[i]));
            map.append(">\n");
        }
        map.append("endbfchar\n");
    }
    map.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
    writeStream(toUnicode, map);
}

QByteArray PdfFileWriter::finish()
{
    writeFont(FontFace::regular);
    writeFont(FontFace::bold);

    beginObject(resourcesObject);
    m_file.append("<< /Font << /F0 " + reference(firstFontObject) + " /F1 " +
                  reference(firstFontObject + objectsPerFace) + " >> >>\nendobj\n");

    QByteArray kids;
    for (const int page : m_pages)
        kids.append(reference(page) + ' ');
    // The page size is set once on the page tree root, and the pages inherit it.
    QByteArray size;
    appendNumber(size, m_width);
    size.append(' ');
    appendNumber(size, m_height);
    beginObject(pageTreeObject);
    m_file.append("<< /Type /Pages /Kids [" + kids + "] /Count " +
                  QByteArray::number(qulonglong(m_pages.size())) + " /MediaBox [0 0 " + size +
                  "] >>\nendobj\n");

    beginObject(catalogObject);
    m_file.append("<< /Type /Catalog /Pages " + reference(pageTreeObject) + " >>\nendobj\n");

    // Taken before the table is appended, since startxref must give the position of the word xref.
    const qsizetype table = m_file.size();
    m_file.append("xref\n0 " + QByteArray::number(qulonglong(m_offsets.size())) + "\n0000000000 65535 f \n");
    // Readers find an entry by its number times 20 bytes, so the ten-digit padding and the space
    // before the line break are both needed.
    for (size_t i = 1; i < m_offsets.size(); ++i)
        m_file.append(QByteArray::number(m_offsets[i]).rightJustified(10, '0') + " 00000 n \n");
    m_file.append("trailer\n<< /Size " + QByteArray::number(qulonglong(m_offsets.size())) + " /Root " +
                  reference(catalogObject) + " >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n");
    return std::move(m_file);
}
