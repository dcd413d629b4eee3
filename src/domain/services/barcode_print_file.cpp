#include "domain/services/barcode_print_file.h"

#include "domain/services/document_saver.h"
#include "domain/services/toast.h"

namespace
{
const QString fileName = QStringLiteral("autoprint-barcode.txt");
}

QString BarcodePrintFile::path()
{
    return DocumentSaver::pathOf(fileName);
}

bool BarcodePrintFile::print(const QString &kodeBarang, const QString &kodeSupplier)
{
    // The label printer picks the file up as it appears, so it must never see half a line.
    switch (DocumentSaver::saveThenOpen(fileName, (kodeBarang + QLatin1Char(',') + kodeSupplier).toUtf8())) {
    case DocumentSaver::Outcome::opened:
        return true;
    case DocumentSaver::Outcome::notSaved:
        Toast::error(QStringLiteral("Gagal Menyimpan File Barcode"));
        return false;
    case DocumentSaver::Outcome::notOpened:
        Toast::error(QStringLiteral("Gagal Membuka File Barcode"));
        return false;
    }
    return false;
}
