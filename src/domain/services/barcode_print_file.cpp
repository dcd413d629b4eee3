#include "domain/services/barcode_print_file.h"

#include "domain/services/toast.h"
#include "platform/platform.h"

#include <QSaveFile>

QString BarcodePrintFile::path()
{
    return Platform::documentsFolder().path() + QStringLiteral("/autoprint-barcode.txt");
}

bool BarcodePrintFile::print(const QString &kodeBarang, const QString &kodeSupplier)
{
    const QString filePath = path();
    // Written aside and renamed into place, so the printer never picks up half a line.
    QSaveFile file(filePath);
    const QByteArray content = (kodeBarang + QLatin1Char(',') + kodeSupplier).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        Toast::error(QStringLiteral("Gagal Menyimpan File Barcode"));
        return false;
    }
    if (!Platform::fileOpener().open(filePath)) {
        Toast::error(QStringLiteral("Gagal Membuka File Barcode"));
        return false;
    }
    return true;
}
