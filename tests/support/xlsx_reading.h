#pragma once

#include <QString>
#include <vector>

// A produced .xlsx workbook read back the way a spreadsheet program reads its first sheet: each
// cell's value, and whether it is a number or a text.
class XlsxReading
{
public:
    struct Cell {
        QString value; // the text, or the number as stored
        bool number = false;
        bool operator==(const Cell &other) const = default;
    };

    explicit XlsxReading(const QString &path);

    bool isValid() const { return m_valid; }
    // Rows from the top, counted from 0; within a row the cells from column A, an absent cell
    // read as an empty text. Trailing absent rows are not listed.
    const std::vector<std::vector<Cell>> &rows() const { return m_rows; }
    Cell cell(int row, int column) const;
    // The rows held in place at the top while scrolling.
    int frozenRows() const { return m_frozenRows; }
    // The width column `column` (from 0) was given, in characters; 0 when none.
    double columnWidth(int column) const;

private:
    bool m_valid = false;
    std::vector<std::vector<Cell>> m_rows;
    std::vector<double> m_widths;
    int m_frozenRows = 0;
};
