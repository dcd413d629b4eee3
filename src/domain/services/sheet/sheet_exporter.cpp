#include "domain/services/sheet/sheet_exporter.h"

#include "domain/services/pdf/document_printer.h"
#include "domain/services/sheet/sheet_writer.h"
#include "domain/services/toast.h"

#include <QCoroFuture>
#include <QFile>
#include <QTemporaryDir>
#include <QtConcurrentRun>
#include <optional>

namespace
{

// The workbook's bytes, written aside first: the writer wants a file of its own. The progress is
// shared with the worker, so it lives as long as either side needs it.
std::optional<QByteArray> workbookOf(SheetBuilder build, std::shared_ptr<LayoutProgress> progress)
{
    const ReportSheet sheet = build();
    QTemporaryDir aside;
    if (!aside.isValid()) return std::nullopt;
    const QString path = aside.filePath(QStringLiteral("laporan.xlsx"));
    if (!SheetWriter::write(sheet, path, progress.get())) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

} // namespace

QCoro::Task<bool> SheetExporter::exportSheet(QString name, SheetBuilder build,
                                             std::shared_ptr<LayoutProgress> progress)
{
    const QString fileName = name + QStringLiteral(".xlsx");
    std::optional<QByteArray> bytes;
    try {
        QFuture<std::optional<QByteArray>> writing =
            QtConcurrent::run(&workbookOf, std::move(build), progress);
        bytes = co_await writing;
    } catch (...) {
        bytes.reset();
    }
    if (progress && progress->cancelled) co_return false;
    if (!bytes) {
        Toast::error(QStringLiteral("Gagal Membuat Dokumen ") + fileName);
        co_return false;
    }
    co_return DocumentPrinter::handOver(fileName, *bytes);
}
