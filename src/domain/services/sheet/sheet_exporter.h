#pragma once

#include "domain/services/pdf/layout_progress.h"
#include "domain/services/sheet/report_sheet.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>

// Builds a report's sheet on the calling (UI) thread, so it may read the page's state and the
// clock as of exporting.
using SheetBuilder = std::function<ReportSheet()>;

// The export step beside the print step: build the sheet, write the workbook on a worker thread,
// save "<name>.xlsx" into the documents folder (replacing the previous one) and open it. Failures
// end in the print step's error toasts naming the file.
class SheetExporter
{
public:
    // Answers whether the workbook was saved and opened; once `progress` (may be null) is
    // cancelled, the workbook written aside is dropped and nothing is told.
    static QCoro::Task<bool> exportSheet(QString name, SheetBuilder build,
                                         std::shared_ptr<LayoutProgress> progress = {});
};
