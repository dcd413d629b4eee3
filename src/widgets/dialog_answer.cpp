/*
 * Merges a dialog's finish and its destruction into one signal that a coroutine can await.
 */
#include "widgets/dialog_answer.h"

#include <QCoroSignal>
#include <QDialog>

DialogAnswer::DialogAnswer(QDialog *dialog)
{
    connect(dialog, &QDialog::finished, this, &DialogAnswer::answered);
    connect(dialog, &QObject::destroyed, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { emit answered(QDialog::Rejected); }, Qt::QueuedConnection);
    });
}

QCoro::Task<int> dialogAnswer(QDialog *dialog)
{
    // Lives in the coroutine's frame, so its connections end with the first answer and a later
    // destruction of the dialog reports nothing more.
    DialogAnswer answer(dialog);
    co_return co_await qCoro(&answer, &DialogAnswer::answered);
}
