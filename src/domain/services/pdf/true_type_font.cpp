/*
 * Parses a big-endian TrueType file held in memory and writes reduced copies of it. The
 * constructor checks the table directory, then reads the metrics, the character map and the name,
 * in that order because the map needs the glyph count the metrics supply. Parsing finds tables
 * with table() and reads them through at(), which throws on a range outside the table. Character
 * lookups then use only the filled vectors, while subset() returns to the file bytes, follows
 * composite glyphs and assembles a new font with fresh offsets and checksums.
 */
#include "domain/services/pdf/true_type_font.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace
{

uint16_t u16(const uchar *p)
{
    return uint16_t(p[0] << 8 | p[1]);
}
// Reads the same two bytes as two's complement: 0xFF38 is 65336 unsigned and -200 here.
int16_t s16(const uchar *p)
{
    return int16_t(u16(p));
}
uint32_t u32(const uchar *p)
{
    // The casts come before the shifts because a uchar promotes to signed int, where a top byte of
    // 0x80 or more shifted by 24 would reach the sign bit.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
// Packs a tag into the number its four bytes form in the file, so tags compare as integers. The
// string must have at least four characters, hence the padding space in "cvt ".
uint32_t tagOf(const char *tag)
{
    return u32(reinterpret_cast<const uchar *>(tag));
}

void put16(QByteArray &out, uint16_t value)
{
    out.append(char(value >> 8));
    out.append(char(value));
}
void put32(QByteArray &out, uint32_t value)
{
    put16(out, uint16_t(value >> 16));
    put16(out, uint16_t(value));
}
// Overwrites four bytes that already exist, for fields whose value is known only after later data
// has been appended.
void set32(QByteArray &out, qsizetype offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[offset + i] = char(value >> (24 - 8 * i));
}
// Sums the range as big-endian 32-bit words, wrapping on overflow. A short last word is filled
// with zeros on the right: the bytes 00 00 00 01 02 give 1 + 0x02000000 = 0x02000001.
uint32_t checksum(const QByteArray &data, qsizetype from, qsizetype length)
{
    uint32_t sum = 0;
    const auto *p = reinterpret_cast<const uchar *>(data.constData()) + from;
    for (qsizetype i = 0; i < length; i += 4) {
        uchar word[4] = {};
        for (qsizetype j = 0; j < 4 && i + j < length; ++j)
            word[j] = p[i + j];
        sum += u32(word);
    }
    return sum;
}

[[noreturn]] void broken(const char *what)
{
    throw std::runtime_error(std::string("font file: ") + what);
}

} // namespace

TrueTypeFont::TrueTypeFont(QByteArray file) : m_file(std::move(file))
{
    if (m_file.size() < 12) broken("too short");
    const auto *data = reinterpret_cast<const uchar *>(m_file.constData());
    const uint32_t version = u32(data);
    // Fonts with other outline formats, such as OpenType files tagged "OTTO", stop here, because
    // the glyph code below understands only glyf outlines.
    if (version != 0x00010000 && version != tagOf("true")) broken("not TrueType outlines");
    const int count = u16(data + 4);
    // The header takes 12 bytes and each directory entry 16, so a font with 10 tables needs at
    // least 172 bytes before the loop may read its entries.
    if (m_file.size() < 12 + 16 * count) broken("truncated table directory");
    for (int i = 0; i < count; ++i) {
        const uchar *entry = data + 12 + 16 * i;
        const Table table{u32(entry + 8), u32(entry + 12)};
        // The sum is made in 64 bits so that a large offset plus length cannot wrap round and
        // pass. at() relies on this check when it turns a table offset into a pointer.
        if (uint64_t(table.offset) + table.length > uint64_t(m_file.size())) broken("table outside the file");
        m_tables.emplace_back(u32(entry), table);
    }
    readMetrics();
    readCharacterMap();
    readName();
}

// A missing table comes back with length 0, so a later at() on it throws for any nonzero size;
// callers for which a table is optional test the length first.
TrueTypeFont::Table TrueTypeFont::table(const char *tag) const
{
    const uint32_t wanted = tagOf(tag);
    for (const auto &[name, table] : m_tables)
        if (name == wanted) return table;
    return {};
}

// Returns a pointer into m_file, valid for `size` bytes from `offset` within the table.
const uchar *TrueTypeFont::at(Table table, uint32_t offset, uint32_t size) const
{
    if (uint64_t(offset) + size > table.length) broken("read outside a table");
    return reinterpret_cast<const uchar *>(m_file.constData()) + table.offset + offset;
}

void TrueTypeFont::readMetrics()
{
    const Table head = table("head"), hhea = table("hhea"), maxp = table("maxp"), hmtx = table("hmtx");
    if (!table("glyf").length || !table("loca").length) broken("no glyph outlines");
    m_unitsPerEm = u16(at(head, 18, 2));
    // Text layout divides the font size by this value to get its scale, so zero is refused.
    if (m_unitsPerEm == 0) broken("zero units per em");
    for (int i = 0; i < 4; ++i)
        m_box[i] = s16(at(head, 36 + 2 * i, 2));
    m_longOffsets = s16(at(head, 50, 2)) != 0;
    m_ascent = s16(at(hhea, 4, 2));
    // The file stores the descent as a negative number below the baseline; the sign is flipped to
    // keep m_descent positive.
    m_descent = -s16(at(hhea, 6, 2));
    const int metricCount = u16(at(hhea, 34, 2));
    m_glyphCount = u16(at(maxp, 4, 2));
    // At least one metric is needed, as the last one is reused for the remaining glyphs. This also
    // guarantees at least one glyph, so glyph 0 exists for advance() and subset().
    if (metricCount == 0 || metricCount > m_glyphCount) broken("bad horizontal metrics");
    m_advances.resize(m_glyphCount);
    // Only the first metricCount glyphs have a four-byte record, of which the first two bytes are
    // the advance. Later glyphs repeat the last one: with 3 metrics and 5 glyphs, glyphs 3 and 4
    // take the advance of glyph 2, already stored by then.
    for (int glyph = 0; glyph < m_glyphCount; ++glyph)
        m_advances[glyph] = glyph < metricCount ? u16(at(hmtx, 4 * glyph, 2)) : m_advances[metricCount - 1];
    const Table os2 = table("OS/2");
    // The cap height exists from version 2 of the OS/2 table and ends at byte 90; without it the
    // ascent stands in.
    m_capHeight = os2.length >= 90 && u16(at(os2, 0, 2)) >= 2 ? s16(at(os2, 88, 2)) : m_ascent;
    glyphOffset(m_glyphCount); // the location table must cover every glyph
}

void TrueTypeFont::readCharacterMap()
{
    const Table cmap = table("cmap");
    m_basicPlane.assign(0x10000, 0);
    m_characters.assign(m_glyphCount, 0);
    const int count = u16(at(cmap, 2, 2));
    uint32_t format4 = 0, format12 = 0;
    for (int i = 0; i < count; ++i) {
        const uchar *record = at(cmap, 4 + 8 * i, 8);
        const int platform = u16(record), encoding = u16(record + 2);
        const uint32_t offset = u32(record + 4);
        // Platform 0 is Unicode; on platform 3 (Windows), encoding 1 covers the basic plane and 10
        // the full range. Other subtables use different character codes and are passed over.
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode) continue;
        const int format = u16(at(cmap, offset, 2));
        if (format == 4 && !format4) format4 = offset;
        if (format == 12 && !format12) format12 = offset;
    }
    // Format 12 wins when both are present because it can also map characters above U+FFFF. Offset
    // 0 means "not found", which works as the cmap header itself lies there.
    if (format12)
        readFormat12(cmap, format12);
    else if (format4)
        readFormat4(cmap, format4);
    else
        broken("no Unicode character map");
    // Walking downwards lets smaller characters overwrite larger ones, so a glyph shared by U+0020
    // and U+00A0 ends up with U+0020. Glyph 0 stays unmapped.
    for (char32_t character = 0xFFFF; character > 0; --character)
        if (const uint16_t glyph = m_basicPlane[character]; glyph && glyph < m_glyphCount)
            m_characters[glyph] = character;
}

void TrueTypeFont::readFormat4(Table cmap, uint32_t offset)
{
    const int segments = u16(at(cmap, offset + 6, 2)) / 2;
    // Four parallel arrays of 16-bit values follow the 14-byte header. The extra 2 after the end
    // codes skips a padding field.
    const uint32_t ends = offset + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                   ranges = deltas + 2 * segments;
    for (int i = 0; i < segments; ++i) {
        const uint32_t end = u16(at(cmap, ends + 2 * i, 2)), start = u16(at(cmap, starts + 2 * i, 2));
        const uint16_t delta = u16(at(cmap, deltas + 2 * i, 2));
        const uint32_t rangeAt = ranges + 2 * i, range = u16(at(cmap, rangeAt, 2));
        for (uint32_t character = start; character <= end && character < 0xFFFF; ++character) {
            uint16_t glyph = 0;
            if (range == 0) {
                // The addition wraps modulo 65536, which is how negative deltas work: character 65
                // with delta 65500 (that is, -36) gives glyph 29.
                glyph = uint16_t(character + delta);
            } else {
                // The range offset counts from the position of its own entry, not from the start
                // of the subtable. A zero found there means no glyph and must not have the delta
                // added.
                glyph = u16(at(cmap, rangeAt + range + 2 * (character - start), 2));
                if (glyph) glyph = uint16_t(glyph + delta);
            }
            m_basicPlane[character] = glyph < m_glyphCount ? glyph : 0;
        }
    }
}

void TrueTypeFont::readFormat12(Table cmap, uint32_t offset)
{
    const uint32_t groups = u32(at(cmap, offset + 12, 4));
    for (uint32_t i = 0; i < groups; ++i) {
        const uchar *group = at(cmap, offset + 16 + 12 * i, 12);
        // Capping the end at the last Unicode code point also keeps the loop counter from
        // wrapping.
        const char32_t first = u32(group), last = std::min<uint32_t>(u32(group + 4), 0x10FFFF);
        const uint32_t glyph = u32(group + 8);
        for (char32_t character = first; character <= last && character < 0x10000; ++character)
            m_basicPlane[character] = glyph + (character - first) < uint32_t(m_glyphCount)
                                          ? uint16_t(glyph + (character - first))
                                          : 0;
        // A group may straddle the planes. With first 0xFFF0, last 0x10010 and glyph 100, the
        // table above gets glyphs 100 to 115 and the stored group starts at 0x10000 with glyph
        // 116.
        if (last >= 0x10000)
            m_supplementary.push_back({std::max<char32_t>(first, 0x10000), last,
                                       glyph + (std::max<char32_t>(first, 0x10000) - first)});
    }
    std::sort(m_supplementary.begin(), m_supplementary.end(),
              [](const Group &a, const Group &b) { return a.first < b.first; });
}

void TrueTypeFont::readName()
{
    const Table name = table("name");
    if (!name.length) return;
    const int count = u16(at(name, 2, 2));
    const uint32_t strings = u16(at(name, 4, 2));
    for (int i = 0; i < count; ++i) {
        const uchar *record = at(name, 6 + 12 * i, 12);
        const int platform = u16(record), id = u16(record + 6), length = u16(record + 8);
        // Name 6 is the PostScript name. The first such record from platform 1 or 3 decides; if
        // nothing usable remains of it, the default "Font" stays.
        if (id != 6 || (platform != 1 && platform != 3)) continue;
        const uchar *text = at(name, strings + u16(record + 10), length);
        // Platform 3 stores big-endian UTF-16, so starting at step - 1 picks the low byte of each
        // pair; platform 1 uses single bytes.
        const int step = platform == 3 ? 2 : 1;
        QByteArray result;
        for (int j = step - 1; j < length; j += step)
            if (std::isalnum(text[j]) || text[j] == '-') result.append(char(text[j]));
        if (!result.isEmpty()) m_postScriptName = result;
        return;
    }
}

uint16_t TrueTypeFont::glyphFor(char32_t character) const
{
    if (character < 0x10000) return m_basicPlane[character];
    // Finds the first group that starts after the character, so the one before it is the only
    // candidate. This needs the groups sorted by `first` and not overlapping.
    const auto group = std::upper_bound(m_supplementary.begin(), m_supplementary.end(), character,
                                        [](char32_t c, const Group &g) { return c < g.first; });
    if (group == m_supplementary.begin() || character > std::prev(group)->last) return 0;
    const uint32_t glyph = std::prev(group)->glyph + (character - std::prev(group)->first);
    return glyph < uint32_t(m_glyphCount) ? uint16_t(glyph) : 0;
}

uint32_t TrueTypeFont::glyphOffset(uint32_t glyph) const
{
    const Table loca = table("loca");
    // The short form stores half the byte offset, so a stored 150 means byte 300.
    return m_longOffsets ? u32(at(loca, 4 * glyph, 4)) : 2u * u16(at(loca, 2 * glyph, 2));
}

QByteArray TrueTypeFont::subset(const std::vector<bool> &used) const
{
    const Table glyf = table("glyf");
    std::vector<bool> keep(m_glyphCount, false);
    // Glyph 0 is always kept, since it is what missing characters are drawn with.
    std::vector<uint16_t> pending{0};
    for (size_t glyph = 0; glyph < used.size() && glyph < keep.size(); ++glyph)
        if (used[glyph]) pending.push_back(uint16_t(glyph));
    // Composite glyphs are drawn from other glyphs, which must stay too.
    while (!pending.empty()) {
        const uint16_t glyph = pending.back();
        pending.pop_back();
        // Skipping glyphs already kept also ends the walk when composites refer to each other in a
        // circle.
        if (keep[glyph]) continue;
        keep[glyph] = true;
        const uint32_t begin = glyphOffset(glyph), end = glyphOffset(glyph + 1);
        // An outline starts with a 10-byte header whose first value is the contour count; a
        // negative count marks a composite. Empty and simple glyphs have no parts to follow.
        if (end < begin + 10 || s16(at(glyf, begin, 2)) >= 0) continue;
        uint32_t offset = begin + 10;
        for (uint16_t flags = 0x20; flags & 0x20;) {
            flags = u16(at(glyf, offset, 2));
            const uint16_t part = u16(at(glyf, offset + 2, 2));
            if (part < m_glyphCount && !keep[part]) pending.push_back(part);
            // A part record is flags and glyph number (4 bytes), two arguments as words or bytes,
            // then an optional scale, pair of scales or 2x2 matrix. Flags 0x29 mean another part
            // follows and give 4 + 4 + 2 = 10 bytes.
            offset += 4 + ((flags & 0x01) ? 4 : 2);
            offset += (flags & 0x08) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
        }
    }

    QByteArray outlines, locations;
    for (int glyph = 0; glyph < m_glyphCount; ++glyph) {
        // The offset is written for dropped glyphs too, so they become empty entries and the
        // numbering holds. One more offset after the loop closes the last glyph.
        put32(locations, uint32_t(outlines.size()));
        if (!keep[glyph]) continue;
        const uint32_t begin = glyphOffset(glyph), end = glyphOffset(glyph + 1);
        if (end > begin)
            outlines.append(reinterpret_cast<const char *>(at(glyf, begin, end - begin)), end - begin);
        while (outlines.size() % 4)
            outlines.append('\0');
    }
    put32(locations, uint32_t(outlines.size()));

    auto copy = [this](const char *tag) {
        const Table t = table(tag);
        return QByteArray(m_file.constData() + t.offset, t.length);
    };
    QByteArray head = copy("head");
    set32(head, 8, 0);          // checksum adjustment, set below
    head[50] = 0, head[51] = 1; // long location offsets

    // Sorted by tag, as the table directory requires.
    std::vector<std::pair<const char *, QByteArray>> tables;
    for (const char *tag : {"cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"}) {
        if (!qstrcmp(tag, "glyf"))
            tables.emplace_back(tag, outlines);
        else if (!qstrcmp(tag, "loca"))
            tables.emplace_back(tag, locations);
        else if (!qstrcmp(tag, "head"))
            tables.emplace_back(tag, head);
        else if (table(tag).length)
            tables.emplace_back(tag, copy(tag));
    }

    QByteArray font;
    const auto count = uint16_t(tables.size());
    uint16_t power = 1, log = 0;
    // Finds the largest power of two within the table count for the directory's search fields: 9
    // tables give power 8 and log 3, hence 128, 3 and 16.
    while (power * 2 <= count)
        power *= 2, ++log;
    put32(font, 0x00010000);
    put16(font, count);
    put16(font, uint16_t(power * 16));
    put16(font, log);
    put16(font, uint16_t(count * 16 - power * 16));
    const qsizetype directory = font.size();
    // Space for the directory is reserved first because table offsets are known only once the data
    // is appended.
    font.append(QByteArray(16 * count, '\0'));
    qsizetype headAt = 0;
    for (size_t i = 0; i < tables.size(); ++i) {
        const auto &[tag, data] = tables[i];
        const qsizetype offset = font.size();
        if (!qstrcmp(tag, "head")) headAt = offset;
        font.append(data);
        while (font.size() % 4)
            font.append('\0');
        const qsizetype entry = directory + 16 * qsizetype(i);
        set32(font, entry, tagOf(tag));
        set32(font, entry + 4, checksum(font, offset, data.size()));
        set32(font, entry + 8, uint32_t(offset));
        set32(font, entry + 12, uint32_t(data.size()));
    }
    // Must come last: the sum covers the finished directory and data while the adjustment field is
    // still zero, as the head table's own checksum also assumed.
    set32(font, headAt + 8, 0xB1B0AFBA - checksum(font, 0, font.size()));
    return font;
}
