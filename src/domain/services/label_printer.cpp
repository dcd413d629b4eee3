/*
 * Turns a LabelJob into PDF bytes on a worker thread and passes them to DocumentPrinter. A refused
 * job or an exception while building the document ends in a toast and false.
 */
#include "domain/services/label_printer.h"

#include "domain/label/label_document.h"
#include "domain/services/pdf/document_printer.h"
#include "domain/services/toast.h"

#include <QCoroFuture>
#include <QtConcurrent>

namespace
{

QByteArray writeLabels(LabelDocument document)
{
    return document.write();
}

} // namespace

QCoro::Task<bool> LabelPrinter::print(LabelJob job)
{
    if (const auto refusal = job.refusal()) {
        Toast::error(*refusal);
        co_return false;
    }
    QByteArray bytes;
    try {
        // The job is moved from here, so refusal() has to be asked before this point.
        LabelDocument document(std::move(job), DocumentFonts::shipped());
        // Moving the document in gives the worker its own object, independent of this coroutine's
        // local one.
        QFuture<QByteArray> written = QtConcurrent::run(&writeLabels, std::move(document));
        bytes = co_await written;
    } catch (...) {
        Toast::error(QStringLiteral("Gagal Membuat Dokumen ") + LabelDocument::fileName);
        co_return false;
    }
    co_return DocumentPrinter::handOver(LabelDocument::fileName, bytes);
}
