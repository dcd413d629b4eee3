#pragma once

#include "domain/services/pdf/layout_progress.h"
#include "domain/services/sheet/report_sheet.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>

// Builds a report's sheet on the worker that writes it, so it must read nothing that the window's
// thread may change meanwhile.
using SheetBuilder = std::function<ReportSheet()>;

// The export step beside the print step: build the sheet and write the workbook on a worker
// thread, save "<name>.xlsx" into the documents folder (replacing the previous one) and open it.
// Failures end in the print step's error toasts naming the file.
class SheetExporter
{
public:
    // Answers whether the workbook was saved and opened; once `progress` (may be null) is
    // cancelled, the writing stops at its next row, nothing is saved and nothing is told.
    static QCoro::Task<bool> exportSheet(QString name, SheetBuilder build,
                                         std::shared_ptr<LayoutProgress> progress = {});
};
