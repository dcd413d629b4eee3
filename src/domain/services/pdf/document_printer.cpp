/*
 * Takes a document from its blocks to an opened PDF. The blocks are built either on the calling
 * thread or on the worker, the layout runs on the worker, and the awaiting side saves and opens
 * the bytes. Exceptions from building and layout are caught here and become a false answer.
 */
#include "domain/services/pdf/document_printer.h"

#include "domain/services/document_saver.h"
#include "domain/services/pdf/generate_pdf.h"
#include "domain/services/toast.h"

#include <QCoroFuture>
#include <QtConcurrentRun>

namespace
{

// The progress is shared with the worker, so it lives as long as either side needs it.
QByteArray layOut(QString name, bool landscape, DocumentBuilder build,
                  std::shared_ptr<LayoutProgress> progress)
{
    return GeneratePDF(name, build(), landscape, DocumentFonts::shipped()).generatePDF(progress.get());
}

} // namespace

QCoro::Task<bool> DocumentPrinter::print(QString name, bool landscape, DocumentBuilder build)
{
    // Shared because std::function needs a copyable callable. The blocks are moved out when the
    // builder runs, so it may run only once.
    std::shared_ptr<PdfContent> content;
    try {
        content = std::make_shared<PdfContent>(build());
    } catch (...) {
        Toast::error(QStringLiteral("Gagal Membuat Dokumen ") + name + QStringLiteral(".pdf"));
        co_return false;
    }
    // The worker takes the built blocks over; only immutable font data is shared with it.
    DocumentBuilder built = [content] { return std::move(*content); };
    co_return co_await printAside(std::move(name), landscape, std::move(built));
}

QCoro::Task<bool> DocumentPrinter::printAside(QString name, bool landscape, DocumentBuilder build,
                                              std::shared_ptr<LayoutProgress> progress)
{
    const QString fileName = name + QStringLiteral(".pdf");
    QByteArray bytes;
    try {
        QFuture<QByteArray> layout = QtConcurrent::run(&layOut, name, landscape, std::move(build), progress);
        // An exception thrown on the worker, by the builder, the font loading or a cancelled
        // layout, comes out of this await.
        bytes = co_await layout;
    } catch (...) {
        if (!progress || !progress->cancelled)
            Toast::error(QStringLiteral("Gagal Membuat Dokumen ") + fileName);
        co_return false;
    }
    // The layout looks at the flag only at page breaks, so a cancel during the last page still
    // yields bytes; they are dropped here before anything is saved.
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
