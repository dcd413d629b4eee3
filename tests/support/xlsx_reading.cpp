/*
 * Reads the cells, column widths and frozen rows of one worksheet out of an xlsx file. The
 * constructor does all the work: it unpacks the sheet and the shared strings with the unzip tool,
 * then walks the sheet's XML once and fills the members. cell() and columnWidth() just look up
 * what was stored, with rows and columns counted from 0.
 */
#include "support/xlsx_reading.h"

#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>
#include <optional>

namespace
{

// One member of the zip archive, by the unzip tool: Qt has no zip reader.
std::optional<QByteArray> member(const QString &archive, const QString &name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, name});
    // A tool that cannot be started, runs over 30 seconds or reports an error, as for a member not
    // in the archive, gives no value.
    if (!unzip.waitForFinished(30000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0)
        return std::nullopt;
    return unzip.readAllStandardOutput();
}

QStringList sharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        // Cells refer to these strings by position, so each si adds an entry even without text.
        // Formatted text is split over several t elements: "Unit " and "A" are joined to "Unit A".
        if (reader.isStartElement() && reader.name() == QLatin1String("si")) strings << QString();
        if (reader.isStartElement() && reader.name() == QLatin1String("t") && !strings.isEmpty())
            strings.last() += reader.readElementText();
    }
    return strings;
}

// "C12" -> 2 (column C, from 0).
int columnOf(const QString &reference)
{
    int column = 0;
    for (const QChar character : reference) {
        if (!character.isLetter()) break;
        // Letters act as digits from 1 to 26: for "AB12", A gives 1, B gives 1 * 26 + 2 = 28, and
        // the result is 27. A reference without letters gives -1.
        column = column * 26 + (character.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}

} // namespace

XlsxReading::XlsxReading(const QString &path)
{
    const auto sheet = member(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (!sheet) return;
    // A workbook without shared strings may lack this member; the list is then empty and the sheet
    // is still read.
    const QStringList strings =
        sharedStrings(member(path, QStringLiteral("xl/sharedStrings.xml")).value_or(""));

    QXmlStreamReader reader(*sheet);
    int row = -1;
    int column = 0;
    QString type;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) continue;
        const auto attributes = reader.attributes();
        if (reader.name() == QLatin1String("row")) {
            // The file counts rows from 1 and may skip empty ones: row 5 after row 2 becomes index
            // 4, with empty rows filling the gap.
            row = attributes.value(QLatin1String("r")).toInt() - 1;
            if (int(m_rows.size()) <= row) m_rows.resize(size_t(row) + 1);
        } else if (reader.name() == QLatin1String("c")) {
            // Position and type are kept for the v element that follows inside this cell.
            column = columnOf(attributes.value(QLatin1String("r")).toString());
            type = attributes.value(QLatin1String("t")).toString();
        } else if (reader.name() == QLatin1String("v") && row >= 0) {
            const QString value = reader.readElementText();
            std::vector<Cell> &cells = m_rows[size_t(row)];
            if (int(cells.size()) <= column) cells.resize(size_t(column) + 1);
            // For type "s" the value is an index into the shared strings; an index outside the
            // list gives an empty text. A cell with no type is a number, the format's default.
            if (type == QLatin1String("s"))
                cells[size_t(column)] = {strings.value(value.toInt()), false};
            else
                cells[size_t(column)] = {value, type.isEmpty() || type == QLatin1String("n")};
        } else if (reader.name() == QLatin1String("pane") &&
                   attributes.value(QLatin1String("state")) == QLatin1String("frozen")) {
            m_frozenRows = attributes.value(QLatin1String("ySplit")).toInt();
        } else if (reader.name() == QLatin1String("col")) {
            // One col element covers a range: min 2 and max 4 set indexes 1 to 3. Columns not
            // covered keep width 0.
            const int first = attributes.value(QLatin1String("min")).toInt() - 1;
            const int last = attributes.value(QLatin1String("max")).toInt() - 1;
            if (int(m_widths.size()) <= last) m_widths.resize(size_t(last) + 1, 0);
            for (int at = first; at <= last; ++at)
                m_widths[size_t(at)] = attributes.value(QLatin1String("width")).toDouble();
        }
    }
    m_valid = !reader.hasError();
}

XlsxReading::Cell XlsxReading::cell(int row, int column) const
{
    // Positions outside the stored cells give a default Cell, so a test may ask for a cell the
    // sheet left out.
    if (row < 0 || row >= int(m_rows.size())) return {};
    const std::vector<Cell> &cells = m_rows[size_t(row)];
    if (column < 0 || column >= int(cells.size())) return {};
    return cells[size_t(column)];
}

double XlsxReading::columnWidth(int column) const
{
    return column >= 0 && column < int(m_widths.size()) ? m_widths[size_t(column)] : 0;
}
