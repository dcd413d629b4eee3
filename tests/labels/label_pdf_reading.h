#pragma once

#include "domain/label/label_sheet_layout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Readings of a produced label PDF that the general PDF reader does not give.
namespace labelpdf
{

// The filled rectangles ("re f") in the file's page content.
int rectangleCount(const QByteArray &file);
// A page's words in the order the file draws them, one per line (poppler's raw order).
QStringList wordsInDrawingOrder(const QByteArray &file, int page);
// What zbarimg reads on each of `count` labels from `startLabel` (1-based) on, as "TYPE:data", in
// label order: the pages are rendered by pdftoppm at 300 dpi and cut into their labels (zbarimg
// reports equal codes on one image once). Empty when a tool is missing or fails.
QStringList decodedLabels(const QByteArray &file, const LabelSheetLayout &layout, int startLabel, int count);
bool toolsPresent();

} // namespace labelpdf
