#pragma once

#include "domain/label/label_job.h"

#include <QCoroTask>

// The print step of labels: a job that cannot be printed (too many labels, a code too long for
// its label, ...) ends in an error toast saying why; otherwise "label-barang.pdf" is written on a
// worker thread, saved into the documents folder and opened as every document is.
class LabelPrinter
{
public:
    // Answers whether the file was saved and opened.
    static QCoro::Task<bool> print(LabelJob job);
};
