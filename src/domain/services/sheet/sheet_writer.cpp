/*
 * Lays a report out in a libxlsxwriter workbook. write() puts the heading lines in rows 0 to 2,
 * leaves row 3 empty, and sends headings and records through SheetFiller, which picks the format
 * for each type of cell and remembers any failure. Column widths are gathered along the way and
 * set after the last row. The file itself appears only when the workbook is closed, so success is
 * judged after that.
 */
#include "domain/services/sheet/sheet_writer.h"

#include "domain/services/pdf/report_frame.h"
#include "utility/helper.h"

#include <QFile>
#include <algorithm>
#include <xlsxwriter.h>

namespace
{

constexpr int minimumWidth = 6;  // characters
constexpr int maximumWidth = 60; // a long name wraps the view, not the column

// The characters a cell shows, for the width of its column.
qsizetype shownLength(const SheetCell &cell)
{
    // std::visit picks the overload for the type the cell holds. A day counts 10 characters, the
    // length of "dd-mm-yyyy".
    struct Length {
        qsizetype operator()(const QString &text) const { return text.size(); }
        qsizetype operator()(qint64 number) const { return formatNumber(number).size(); }
        qsizetype operator()(double number) const { return QString::number(number).size(); }
        qsizetype operator()(QDate) const { return 10; }
    };
    return std::visit(Length{}, cell);
}

// Writes cells with formats that belong to the workbook, so it must not write after
// workbook_close() has freed them.
class SheetFiller
{
public:
    SheetFiller(lxw_workbook *book, lxw_worksheet *sheet) : m_sheet(sheet)
    {
        m_bold = workbook_add_format(book);
        format_set_bold(m_bold);
        m_wholeNumber = workbook_add_format(book);
        format_set_num_format(m_wholeNumber, "#,##0");
        m_day = workbook_add_format(book);
        format_set_num_format(m_day, "dd-mm-yyyy");
    }

    void text(int row, int column, const QString &text, bool bold = false)
    {
        keep(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(),
                                    bold ? m_bold : nullptr));
    }

    void cell(int row, int column, const SheetCell &cell)
    {
        const auto r = lxw_row_t(row);
        const auto c = lxw_col_t(column);
        if (const auto *words = std::get_if<QString>(&cell)) {
            text(row, column, *words);
        } else if (const auto *whole = std::get_if<qint64>(&cell)) {
            keep(worksheet_write_number(m_sheet, r, c, double(*whole), m_wholeNumber));
        } else if (const auto *real = std::get_if<double>(&cell)) {
            keep(worksheet_write_number(m_sheet, r, c, *real, nullptr));
        } else {
            const QDate day = std::get<QDate>(cell);
            // The spreadsheet stores a day as a number; m_day makes it show as a date.
            lxw_datetime when = {day.year(), day.month(), day.day(), 0, 0, 0};
            keep(worksheet_write_datetime(m_sheet, r, c, &when, m_day));
        }
    }

    // A failure is sticky: filling goes on after it, and write() answers false at the end.
    void keep(lxw_error outcome)
    {
        if (outcome != LXW_NO_ERROR) m_failed = true;
    }
    bool failed() const { return m_failed; }

private:
    lxw_worksheet *m_sheet;
    lxw_format *m_bold;
    lxw_format *m_wholeNumber;
    lxw_format *m_day;
    bool m_failed = false;
};

} // namespace

bool SheetWriter::write(const ReportSheet &sheet, const QString &path, const LayoutProgress *progress)
{
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    if (!book) return false;
    lxw_worksheet *page = workbook_add_worksheet(book, "Laporan");
    if (!page) {
        // Closing is also what frees the workbook, so this early way out needs it too.
        workbook_close(book);
        return false;
    }
    SheetFiller fill(book, page);
    fill.text(0, 0, ReportFrame::storeLines().join(QStringLiteral(" - ")));
    fill.text(1, 0, sheet.title, true);
    fill.text(2, 0, QStringLiteral("Tanggal : ") + sheet.period);

    const SheetTable &table = sheet.table;
    std::vector<qsizetype> widths;
    for (int column = 0; column < table.headers.size(); ++column) {
        fill.text(headerRow, column, table.headers[column], true);
        widths.push_back(table.headers[column].size());
    }
    // The row is raised before each record, so the first one lands in row 5, just below the
    // headings.
    int row = headerRow;
    const auto cancelled = [progress] { return progress && progress->cancelled; };
    for (const std::vector<SheetCell> &cells : table.rows) {
        if (cancelled()) break;
        ++row;
        for (int column = 0; column < int(cells.size()); ++column) {
            fill.cell(row, column, cells[size_t(column)]);
            // A row with more cells than there are headings still gets widths for its extra
            // columns.
            if (size_t(column) >= widths.size()) widths.resize(size_t(column) + 1, 0);
            widths[size_t(column)] = std::max(widths[size_t(column)], shownLength(cells[size_t(column)]));
        }
    }
    for (size_t column = 0; column < widths.size(); ++column) {
        // Two characters of margin, then the limits: a longest text of 3 gives 5, raised to 6; one
        // of 70 gives 72, cut to 60.
        const double width = std::clamp<qsizetype>(widths[column] + 2, minimumWidth, maximumWidth);
        fill.keep(worksheet_set_column(page, lxw_col_t(column), lxw_col_t(column), width, nullptr));
    }
    // Freezes rows 0 to headerRow, hence the + 1 for the first row that scrolls.
    worksheet_freeze_panes(page, lxw_row_t(headerRow + 1), 0);
    // Closing frees the workbook and writes its file, which a cancelled one does not keep.
    const lxw_error closed = workbook_close(book);
    // Asked again after closing, so a cancellation that came after the last row also removes the
    // file. Removing it earlier would be undone by the close.
    if (cancelled()) {
        QFile::remove(path);
        return false;
    }
    return !fill.failed() && closed == LXW_NO_ERROR;
}
