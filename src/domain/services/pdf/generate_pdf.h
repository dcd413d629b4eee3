#pragma once

#include "domain/services/pdf/content_blocks.h"
#include "domain/services/pdf/document_fonts.h"

#include <QByteArray>
#include <QString>

// One document: its file name without extension, its blocks and its orientation. A value, so the
// print step hands a copy to a worker thread and nothing is shared but immutable font data.
class GeneratePDF
{
public:
    static constexpr double a4Short = 595.28;
    static constexpr double a4Long = 841.89;

    GeneratePDF(QString name, PdfContent content, bool landscape, DocumentFonts fonts);

    const QString &name() const { return m_name; }
    double pageWidth() const { return m_landscape ? a4Long : a4Short; }
    double pageHeight() const { return m_landscape ? a4Short : a4Long; }

    // Lays the blocks out on A4 pages and returns the bytes of the PDF file.
    QByteArray generatePDF() const;

private:
    QString m_name;
    PdfContent m_content;
    bool m_landscape;
    DocumentFonts m_fonts;
};
