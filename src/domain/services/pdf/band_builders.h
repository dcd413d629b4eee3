#pragma once

#include "domain/services/pdf/content_blocks.h"

#include <QStringList>

// The sub-total and total rows the reports share: bold, 8 pt, one text per column, empty texts
// for blank cells. `verticalUnit` is the size in points of one vertical design unit at the moment
// of printing, resolved by the caller.

// Sales by item, detail.
Band TableRow(const QStringList &texts);
// Sales by item, summary.
Band RekapTableHeadOnlyWidget(const QStringList &texts);
// Gross margin per invoice.
Band TableRowFoot(const QStringList &texts, double verticalUnit);
// Gross margin per item.
Band TableRowFoot2(const QStringList &texts, double verticalUnit);
// Items added and the damaged-goods reports.
Band TableRowGS(const QStringList &texts, double verticalUnit);
// Stock added.
Band TableRowTS(const QStringList &texts, double verticalUnit);
// Stock-count summary.
Band TableRowStockOpaname(const QStringList &texts, double verticalUnit);
