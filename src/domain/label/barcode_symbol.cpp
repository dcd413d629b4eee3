/*
 * Turns a code into bars on a module grid. encode() sends codes of 13, 8 or 12 digits with a valid
 * check digit to ean() and other printable ASCII to code128(). Both build the symbol left to
 * right, with m_modules as the running write position, so the order of the append calls is the
 * order of the bars. The EAN path adds strings of single modules, the Code 128 path adds element
 * widths looked up by symbol value. Quiet zones are kept beside the bars and do not shift their
 * starts.
 */
#include "domain/label/barcode_symbol.h"

#include <array>

namespace
{

// EAN/UPC digit patterns, seven modules each: the odd-parity left set; the even set is the right
// set read backwards, and the right set is the odd set inverted.
constexpr std::array<const char *, 10> leftOdd = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                                  "0110001", "0101111", "0111011", "0110111", "0001011"};
// Which of the six left digits of an EAN-13 take the even set, by its first digit.
constexpr std::array<const char *, 10> parities = {"OOOOOO", "OOEOEE", "OOEEOE", "OOEEEO", "OEOOEE",
                                                   "OEEOOE", "OEEEOO", "OEOEOE", "OEOEEO", "OEEOEO"};

// Code 128 symbol values 0..105 as bar, space, bar, space, bar, space widths; the stop is apart.
constexpr std::array<const char *, 106> code128Widths = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232"};
constexpr const char *code128Stop = "2331112";
constexpr int codeC = 99, codeB = 100, startB = 104, startC = 105;

// ASCII digits only: QChar::isDigit() also accepts digits of other scripts, for which digitAt()
// would give values far outside the ten-entry tables.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allDigits(const QString &text)
{
    for (const QChar c : text)
        if (!isDigit(c)) return false;
    return !text.isEmpty();
}

int digitAt(const QString &text, qsizetype i)
{
    return text[i].unicode() - u'0';
}

// The eighth element stays zero and ends the string, which appendPattern() needs to stop.
std::array<char, 8> inverted(const char *pattern)
{
    std::array<char, 8> out{};
    for (int i = 0; i < 7; ++i)
        out[i] = pattern[i] == '1' ? '0' : '1';
    return out;
}

// Gives the even set from an inverted odd pattern: 0 is "0001101", inverted "1110010", read
// backwards "0100111".
std::array<char, 8> reversed(const std::array<char, 8> &pattern)
{
    std::array<char, 8> out{};
    for (int i = 0; i < 7; ++i)
        out[i] = pattern[6 - i];
    return out;
}

} // namespace

BarcodeSymbol::BarcodeSymbol(Kind kind, QString text, int quietLeft, int quietRight)
    : m_kind(kind), m_text(std::move(text)), m_quietLeft(quietLeft), m_quietRight(quietRight)
{
}

bool BarcodeSymbol::hasValidCheckDigit(const QString &digits)
{
    if (digits.size() < 2 || !allDigits(digits)) return false;
    int sum = 0;
    const qsizetype last = digits.size() - 1;
    // Weights 3, 1, 3, ... from the digit next to the check digit leftwards.
    for (qsizetype i = last - 1, weight = 3; i >= 0; --i, weight = 4 - weight)
        sum += digitAt(digits, i) * int(weight);
    // For 96385074 the weighted sum is 86, so the check digit is 10 - 6 = 4. The outer modulo
    // turns 10 into 0 when the sum is a multiple of ten.
    return (10 - sum % 10) % 10 == digitAt(digits, last);
}

// The code must not be empty, since the checksum starts from the first value. "A1234" gives 104
// (start B), 33 for A, 99 (to set C), 12, 34, then the check: 104 + 1*33 + 2*99 + 3*12 + 4*34 =
// 507, and 507 % 103 = 95.
std::vector<int> BarcodeSymbol::code128Values(const QString &code)
{
    std::vector<int> values;
    const qsizetype length = code.size();
    bool inC = false;
    qsizetype i = 0;
    while (i < length) {
        qsizetype run = 0;
        while (i + run < length && isDigit(code[i + run]))
            ++run;
        const bool atEdge = i == 0 || i + run == length;
        // Inside a code, switching to C and back costs two values: six digits take 1 + 3 + 1 = 5
        // instead of 6, but four take 4 either way. At an edge one switch is saved, so four digits
        // already gain.
        const bool worthC = run == length ? run >= 2 : run >= (atEdge ? 4 : 6);
        if (worthC) {
            // Set C carries digits in pairs, so an odd run gives up its first digit: "12345"
            // becomes 104, 17, 99, 23, 45 before the check.
            if (run % 2) {
                if (values.empty())
                    values.push_back(startB);
                else if (inC)
                    values.push_back(codeB);
                inC = false;
                values.push_back(code[i].unicode() - 32);
                ++i, --run;
            }
            if (values.empty())
                values.push_back(startC);
            else if (!inC)
                values.push_back(codeC);
            inC = true;
            for (; run > 0; run -= 2, i += 2)
                values.push_back(digitAt(code, i) * 10 + digitAt(code, i + 1));
            continue;
        }
        if (values.empty())
            values.push_back(startB);
        else if (inC)
            values.push_back(codeB);
        inC = false;
        // The run too short for set C, or the next character that is not a digit.
        const qsizetype stretch = run ? run : 1;
        // In set B the characters 32 to 126 have the values 0 to 94.
        for (qsizetype k = 0; k < stretch; ++k, ++i)
            values.push_back(code[i].unicode() - 32);
    }
    int check = values.front();
    for (size_t position = 1; position < values.size(); ++position)
        check += int(position) * values[position];
    values.push_back(check % 103);
    return values;
}

std::optional<BarcodeSymbol> BarcodeSymbol::encode(const QString &code)
{
    if (code.isEmpty()) return std::nullopt;
    if (hasValidCheckDigit(code)) {
        switch (code.size()) {
        case 13:
            return ean(Kind::ean13, code);
        case 8:
            return ean(Kind::ean8, code);
        case 12:
            return ean(Kind::upcA, code);
        // A valid check digit on another length, such as 14 digits, still leads to Code 128.
        default:
            break;
        }
    }
    for (const QChar c : code)
        if (c.unicode() < 32 || c.unicode() > 126) return std::nullopt;
    return code128(code);
}

void BarcodeSymbol::append(const uint8_t *widths, int count, bool bar)
{
    // Spaces move the position without being stored; a bar's start is the position before its
    // width is added.
    for (int i = 0; i < count; ++i, bar = !bar) {
        if (bar) m_bars.push_back({m_modules, widths[i]});
        m_modules += widths[i];
    }
}

void BarcodeSymbol::appendPattern(const char *modules)
{
    for (const char *p = modules; *p; ++p, ++m_modules) {
        if (*p != '1') continue;
        // A dark module that touches the last bar widens it, so neighbouring modules become one
        // rectangle without seams: "0001101" gives a bar of two modules and a bar of one.
        if (!m_bars.empty() && m_bars.back().start + m_bars.back().width == m_modules)
            ++m_bars.back().width;
        else
            m_bars.push_back({m_modules, 1});
    }
}

BarcodeSymbol BarcodeSymbol::ean(Kind kind, const QString &digits)
{
    // UPC-A is an EAN-13 whose first digit is 0; EAN-8 has no hidden first digit.
    const QString full = kind == Kind::upcA ? QLatin1Char('0') + digits : digits;
    const int quiet = kind == Kind::ean13 ? 11 : kind == Kind::upcA ? 9 : 7;
    BarcodeSymbol symbol(kind, digits, quiet, kind == Kind::ean13 ? 7 : quiet);
    const qsizetype first = kind == Kind::ean8 ? 0 : 1;
    const qsizetype half = kind == Kind::ean8 ? 4 : 6;
    // The hidden first digit of an EAN-13 is carried by the odd and even choice on the left half
    // alone. UPC-A gets the all-odd row through its added 0, and EAN-8 reads the first four
    // entries of that same row.
    const char *parity = kind == Kind::ean8 ? parities[0] : parities[digitAt(full, 0)];
    symbol.appendPattern("101");
    for (qsizetype i = 0; i < half; ++i) {
        const char *odd = leftOdd[digitAt(full, first + i)];
        // The temporary arrays live until the end of the full statement, so data() stays valid
        // during the call.
        symbol.appendPattern(parity[i] == 'O' ? odd : reversed(inverted(odd)).data());
    }
    symbol.appendPattern("01010");
    for (qsizetype i = 0; i < half; ++i)
        symbol.appendPattern(inverted(leftOdd[digitAt(full, first + half + i)]).data());
    symbol.appendPattern("101");
    return symbol;
}

BarcodeSymbol BarcodeSymbol::code128(const QString &code)
{
    BarcodeSymbol symbol(Kind::code128, code, 10, 10);
    for (const int value : code128Values(code)) {
        uint8_t widths[6];
        for (int i = 0; i < 6; ++i)
            widths[i] = uint8_t(code128Widths[value][i] - '0');
        // Six widths end with a space, so each symbol can begin with a bar again; the stop has
        // seven and closes with a bar. Symbols take 11 modules and the stop 13, which makes
        // "A1234" 6 * 11 + 13 = 79 wide.
        symbol.append(widths, 6, true);
    }
    uint8_t stop[7];
    for (int i = 0; i < 7; ++i)
        stop[i] = uint8_t(code128Stop[i] - '0');
    symbol.append(stop, 7, true);
    return symbol;
}
