#include "domain/services/pdf/document_printer.h"

#include "domain/services/document_saver.h"
#include "domain/services/pdf/generate_pdf.h"
#include "domain/services/toast.h"

#include <QCoroFuture>
#include <QtConcurrentRun>

namespace
{

// The progress is shared with the worker, so it lives as long as either side needs it.
QByteArray layOut(GeneratePDF document, std::shared_ptr<LayoutProgress> progress)
{
    return document.generatePDF(progress.get());
}

} // namespace

QCoro::Task<bool> DocumentPrinter::print(QString name, bool landscape, DocumentBuilder build,
                                         std::shared_ptr<LayoutProgress> progress)
{
    const QString fileName = name + QStringLiteral(".pdf");
    QByteArray bytes;
    try {
        GeneratePDF document(name, build(), landscape, DocumentFonts::shipped());
        // The document is moved into the worker's own copy; only immutable font data is shared.
        QFuture<QByteArray> layout = QtConcurrent::run(&layOut, std::move(document), progress);
        bytes = co_await layout;
    } catch (...) {
        if (!progress || !progress->cancelled)
            Toast::error(QStringLiteral("Gagal Membuat Dokumen ") + fileName);
        co_return false;
    }
    if (progress && progress->cancelled) co_return false;
    co_return handOver(fileName, bytes);
}

bool DocumentPrinter::handOver(const QString &fileName, const QByteArray &bytes)
{
    switch (DocumentSaver::saveThenOpen(fileName, bytes)) {
    case DocumentSaver::Outcome::opened:
        return true;
    case DocumentSaver::Outcome::notSaved:
        Toast::error(QStringLiteral("Gagal Menyimpan Dokumen ") + fileName);
        return false;
    case DocumentSaver::Outcome::notOpened:
        Toast::error(QStringLiteral("Gagal Membuka Dokumen ") + fileName);
        return false;
    }
    return false;
}
