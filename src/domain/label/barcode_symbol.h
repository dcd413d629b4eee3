#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// A barcode as bars on a grid of modules, ready to be drawn at any module width. EAN-13, EAN-8
// and UPC-A are chosen when the code has their length in digits and a valid check digit; every
// other code of printable ASCII goes as Code 128 (code set B, switching to C for long digit runs).
class BarcodeSymbol
{
public:
    enum class Kind { ean13, ean8, upcA, code128 };

    struct Bar {
        int start; // modules from the left edge of the symbol (quiet zone excluded)
        int width; // modules
    };

    // nullopt when the code is empty or holds a character Code 128 cannot carry.
    static std::optional<BarcodeSymbol> encode(const QString &code);
    // Whether `digits` ends in the check digit its other digits give (GS1 modulo 10).
    static bool hasValidCheckDigit(const QString &digits);
    // The Code 128 symbol values of `code` (printable ASCII), start and check symbol included,
    // stop excluded: code set B, with digit runs in set C where that is shorter (four or more
    // digits at either end, six or more inside, or a code of digits alone). An odd run leaves its
    // first digit in set B.
    static std::vector<int> code128Values(const QString &code);

    Kind kind() const { return m_kind; }
    // The text printed under the bars.
    const QString &text() const { return m_text; }
    const std::vector<Bar> &bars() const { return m_bars; }
    // The width of the bars and spaces, without the quiet zones.
    int modules() const { return m_modules; }
    // The light margins a scanner needs on either side, in modules.
    int quietLeft() const { return m_quietLeft; }
    int quietRight() const { return m_quietRight; }
    int totalModules() const { return m_quietLeft + m_modules + m_quietRight; }

private:
    BarcodeSymbol(Kind kind, QString text, int quietLeft, int quietRight);
    // Appends alternating bar and space widths, starting with a bar when `bar` is set.
    void append(const uint8_t *widths, int count, bool bar);
    void appendPattern(const char *modules); // '1' bar, '0' space

    static BarcodeSymbol ean(Kind kind, const QString &digits);
    static BarcodeSymbol code128(const QString &code);

    Kind m_kind;
    QString m_text;
    std::vector<Bar> m_bars;
    int m_modules = 0;
    int m_quietLeft;
    int m_quietRight;
};
