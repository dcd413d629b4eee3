#pragma once

#include "domain/services/pdf/content_blocks.h"
#include "domain/services/pdf/layout_progress.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>

// Builds the blocks of a document.
using DocumentBuilder = std::function<PdfContent()>;

// The print step every page uses: build the blocks, lay them out on a worker thread, save
// "<name>.pdf" into the documents folder (replacing the previous one) and open it. Every failure
// ends in an error toast naming the file; nothing else changes, so the page keeps its values.
class DocumentPrinter
{
public:
    // Answers whether the document was saved and opened. `build` runs on the calling (UI) thread,
    // before the print step first waits, so everything the blocks show of the session and the
    // clock is as of printing and a page may capture itself in it.
    static QCoro::Task<bool> print(QString name, bool landscape, DocumentBuilder build);
    // The same for a long document whose blocks take time to build: `build` runs on the worker
    // with the layout, so it must read nothing that the window's thread may change meanwhile.
    // `progress` (may be null) follows the layout; once it is cancelled nothing is saved and
    // nothing is told.
    static QCoro::Task<bool> printAside(QString name, bool landscape, DocumentBuilder build,
                                        std::shared_ptr<LayoutProgress> progress = {});

    // Saves a finished file into the documents folder and opens it; a failure ends in an error
    // toast naming the file. Answers whether it was opened.
    static bool handOver(const QString &fileName, const QByteArray &bytes);
};
