#pragma once

#include <QString>

// The small text file the label printer's program picks up: "autoprint-barcode.txt" in the
// documents folder, holding item code "," supplier code.
class BarcodePrintFile
{
public:
    static QString path();
    // Replaces the file and hands it to the system's opener for its type. A file that cannot be
    // written or opened is reported with an error toast; answers whether both worked.
    static bool print(const QString &kodeBarang, const QString &kodeSupplier);
};
