#pragma once

#include "domain/services/pdf/content_blocks.h"

#include <QString>
#include <QStringList>
#include <vector>

// One column of a report's table: its heading, its share of the width, its alignment and how it
// takes its width: values (amounts, numbers, codes, dates) stay whole, names share the rest.
struct ReportColumn {
    QString header;
    double flex;
    TextAlign align;
    ColumnFit fit = ColumnFit::whole;
};

// The words the reports' column lists are written in.
namespace reportcolumns
{
inline constexpr auto text = ColumnFit::share;
inline constexpr auto left = TextAlign::left;
inline constexpr auto right = TextAlign::right;
// Points after each group of rows (an invoice, an item, a day, a delivery).
inline constexpr double groupGap = 5;
} // namespace reportcolumns

// The headings of the columns, in order.
QStringList headersOf(const std::vector<ReportColumn> &columns);

// The text table of a report: bold headings, regular cells, the given minimum row heights.
TextTable reportTable(const std::vector<ReportColumn> &columns, std::vector<QStringList> rows,
                      double headerHeight, double cellHeight);

// A band under a report's own table: the texts in bold, in the table's columns.
Band reportBand(const std::vector<ReportColumn> &columns, QStringList texts, double height);

// One amount of every record, in order, for the total helpers.
template <class Record>
std::vector<qint64> amountsOf(const std::vector<Record> &records, qint64 Record::*amount)
{
    std::vector<qint64> amounts;
    amounts.reserve(records.size());
    for (const Record &record : records)
        amounts.push_back(record.*amount);
    return amounts;
}
