/*
 * Types a server date as a day cell, falling back to text.
 */
#include "domain/services/sheet/report_sheet.h"

SheetCell dayCell(const QString &sent)
{
    const QDate day = QDate::fromString(sent.left(10), Qt::ISODate);
    if (day.isValid()) return day;
    return sent.trimmed() == QStringLiteral("-") ? QString() : sent;
}
