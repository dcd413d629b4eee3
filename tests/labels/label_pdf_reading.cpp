/*
 * Reads label PDFs back for the tests in two ways: from the file itself, by unpacking its streams
 * or asking poppler for the text, and from rendered sheets, by cutting out labels and giving them
 * to a barcode scanner. The second way needs external programs, so callers ask toolsPresent first.
 * When a document can't be read or a program fails, the lists come back empty, which then differs
 * from what a test expects.
 */
#include "label_pdf_reading.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>
#include <zlib.h>

namespace labelpdf
{
namespace
{

QByteArray inflated(const QByteArray &packed)
{
    QByteArray out;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return out;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.data()));
    stream.avail_in = uInt(packed.size());
    char buffer[65536];
    int status = Z_OK;
    // inflate returns Z_OK while it makes progress. The end of the stream or an error stops the
    // loop, so damaged data gives the part unpacked so far.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    return out;
}

bool run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) return false;
    if (output) *output = process.readAllStandardOutput();
    // A crash counts as failure, as do a failed start and a timeout above. The exit code is left
    // out, because zbarimg ends with a nonzero one when an image holds no symbol.
    return process.exitStatus() == QProcess::NormalExit;
}

} // namespace

int rectangleCount(const QByteArray &file)
{
    // Content streams are the ones without /Length1 (font programs) that are not character maps.
    static const QRegularExpression streams(
        QStringLiteral("<< /Length (\\d+) /Filter /FlateDecode >>\nstream\n"));
    int count = 0;
    // Latin-1 turns each byte into one character, so positions in the text are also positions in
    // the file.
    const QString text = QString::fromLatin1(file);
    for (auto match = streams.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        const QByteArray content = inflated(file.mid(found.capturedEnd(), found.captured(1).toLongLong()));
        if (content.contains("begincmap")) continue;
        count += int(content.count(" re f\n"));
    }
    return count;
}

QStringList wordsInDrawingOrder(const QByteArray &file, int page)
{
    std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(file.data(), int(file.size())));
    if (!document) return {};
    std::unique_ptr<poppler::page> sheet(document->create_page(page));
    if (!sheet) return {};
    // Raw order follows the content stream, so the words come as they were drawn and aren't sorted
    // by their place on the page.
    const poppler::byte_array utf8 = sheet->text(poppler::rectf(), poppler::page::raw_order_layout).to_utf8();
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))
        .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

bool toolsPresent()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
}

QStringList decodedLabels(const QByteArray &file, const LabelSheetLayout &layout, int startLabel, int count)
{
    QTemporaryDir folder;
    QFile pdf(folder.filePath(QStringLiteral("labels.pdf")));
    if (!pdf.open(QIODevice::WriteOnly) || pdf.write(file) != file.size()) return {};
    pdf.close();
    const QString pages = folder.filePath(QStringLiteral("sheet"));
    if (!run(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), pdf.fileName(), pages}))
        return {};
    // pdftoppm pads its page numbers to equal length, so name order is page order.
    const QStringList pageFiles =
        QDir(folder.path()).entryList({QStringLiteral("sheet*")}, QDir::Files, QDir::Name);
    constexpr double dotsPerMm = 300 / 25.4;
    QStringList labels;
    QImage page;
    int loaded = -1;
    for (int k = 0; k < count; ++k) {
        // Start label 19 on sheets of 21: k = 3 gives slot 21, which is position 0 of the second
        // sheet.
        const int slot = startLabel - 1 + k, sheet = slot / layout.labelsPerSheet();
        if (sheet >= pageFiles.size()) return {};
        if (sheet != loaded && !page.load(folder.filePath(pageFiles[sheet]))) return {};
        loaded = sheet;
        const QRectF box = layout.labelRect(slot % layout.labelsPerSheet());
        const QString label = folder.filePath(QStringLiteral("label%1.png").arg(k, 6, 10, QLatin1Char('0')));
        // Cutting first ties a barcode to its label: one drawn outside the box is lost, and the
        // scanner's output follows label order.
        if (!page.copy(QRectF(box.topLeft() * dotsPerMm, box.size() * dotsPerMm).toRect()).save(label))
            return {};
        labels << label;
    }
    QByteArray output;
    // UPC-A is reported as such rather than as an EAN-13 starting with 0.
    if (!run(QStringLiteral("zbarimg"),
             QStringList{QStringLiteral("-q"), QStringLiteral("-Supca.enable")} + labels, &output))
        return {};
    return QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace labelpdf
