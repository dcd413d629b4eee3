#pragma once

#include "domain/services/pdf/content_blocks.h"
#include "domain/services/pdf/document_fonts.h"
#include "domain/services/pdf/layout_progress.h"

#include <QByteArray>
#include <QString>

// One document: its file name without extension, its blocks and its orientation. A value, so the
// print step hands a copy to a worker thread and nothing is shared but immutable font data. A
// portrait document whose tables cannot keep their values whole even at the smallest size is
// laid out landscape.
class GeneratePDF
{
public:
    static constexpr double a4Short = 595.28;
    static constexpr double a4Long = 841.89;

    GeneratePDF(QString name, PdfContent content, bool landscape, DocumentFonts fonts);

    const QString &name() const { return m_name; }

    // Lays the blocks out on A4 pages and returns the bytes of the PDF file. With `progress`, every
    // page laid out is told and the pages are counted meanwhile; a cancel throws LayoutCancelled.
    QByteArray generatePDF(LayoutProgress *progress = nullptr) const;

private:
    QString m_name;
    PdfContent m_content;
    bool m_landscape;
    DocumentFonts m_fonts;
};
