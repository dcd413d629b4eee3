#pragma once

#include "domain/services/pdf/content_blocks.h"

#include <QDate>
#include <QString>
#include <QStringList>

struct ReportHeading {
    QString title;
    QString period; // after "Tanggal : "
    double titleSize = 11;
    double secondStoreLineSize = 8; // "PASAR KELOWARNA"
};

// The frame every report document shares: the store header at the left and the title with its
// period at the right, the body, then the footer with who printed it and when.
class ReportFrame
{
public:
    // "dd-MM-yyyy s/d dd-MM-yyyy"
    static QString period(QDate first, QDate last);
    // The three lines of the store header, top to bottom.
    static QStringList storeLines();

    // Reads the session's user id and the clock as they are now, so call it while printing.
    // `verticalUnit` is the size in points of one vertical design unit at this moment.
    static PdfContent build(const ReportHeading &heading, PdfContent body, double verticalUnit);
};
