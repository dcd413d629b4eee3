#pragma once

#include "domain/label/label_job.h"
#include "domain/services/pdf/document_fonts.h"

#include <QByteArray>

// The PDF of a label job: one A4 page per sheet, each label with its name (two lines at most,
// cut with "…"), its price in bold and its barcode as filled rectangles with the digits under
// them, or "Tanpa Barcode" for an item without a code. A value, so it can be written on a worker.
class LabelDocument
{
public:
    static inline const QString fileName = QStringLiteral("label-barang.pdf");
    static inline const QString noBarcode = QStringLiteral("Tanpa Barcode");

    LabelDocument(LabelJob job, DocumentFonts fonts);

    // The job must have no refusal.
    QByteArray write() const;

private:
    LabelJob m_job;
    DocumentFonts m_fonts;
};
