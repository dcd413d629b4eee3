#pragma once

#include "domain/services/pdf/content_blocks.h"
#include "domain/services/pdf/document_fonts.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

// Writes a PDF file page by page: text as glyph runs of the two embedded document fonts (with a
// character map back to Unicode, so text can be selected and searched) and filled rules. Each page
// is compressed and appended as soon as it ends, so memory follows the file, not the page count.
// Plain data only, no painter or paint device: safe on any thread.
class PdfFileWriter
{
public:
    PdfFileWriter(DocumentFonts fonts, double pageWidth, double pageHeight);

    void beginPage();
    // `x` from the left edge, `baseline` from the top edge, in points.
    void text(FontFace face, double size, double x, double baseline, const uint16_t *glyphs, size_t count);
    // A black bar `thickness` tall whose top edge is `top` points below the top edge.
    void rule(double x, double top, double width, double thickness);
    void endPage();
    // Ends the file: fonts, page tree, cross-reference table.
    QByteArray finish();

private:
    int newObject();
    void beginObject(int number);
    void writeStream(int number, const QByteArray &data, const QByteArray &extraEntries = {});
    void writeFont(FontFace face);

    DocumentFonts m_fonts;
    double m_width;
    double m_height;
    QByteArray m_file;
    std::vector<qsizetype> m_offsets; // by object number, 0 unused
    std::vector<int> m_pages;
    std::vector<bool> m_used[2];
    QByteArray m_graphics;
    QByteArray m_text;
    int m_currentFace = -1;
    double m_currentSize = 0;
};
