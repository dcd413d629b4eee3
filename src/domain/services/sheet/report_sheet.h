#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

// One cell of a report sheet: a text, a whole number, a real number or a day. Numbers and days
// stay numbers in the spreadsheet, so it can sum, sort and chart them.
using SheetCell = std::variant<QString, qint64, double, QDate>;

// The day of a date the server sent ("2023-07-03" or "2023-07-03T22:15:00.000Z"); an empty cell
// for the "-" of no date (an item never sold), so the column holds only days; any other text as
// sent.
SheetCell dayCell(const QString &sent);

// The rows of a report as the spreadsheet shows them: one heading per column and one cell per
// heading in every row.
struct SheetTable {
    QStringList headers;
    std::vector<std::vector<SheetCell>> rows;
};

// A report as one spreadsheet: the shop, the title and the period above the table.
struct ReportSheet {
    QString title;
    QString period; // after "Tanggal : "
    SheetTable table;
};
