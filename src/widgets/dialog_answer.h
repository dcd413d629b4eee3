#pragma once
#include <QCoroTask>
#include <QObject>

class QDialog;

// What a dialog finished with, for a coroutine to await. A dialog destroyed unanswered (its page
// closed, the user logged out) answers QDialog::Rejected, so the awaiting coroutine always ends and
// its frame is freed. The answer arrives from the event loop, never inside the dialog's
// destruction; the dialog may be gone by then.
QCoro::Task<int> dialogAnswer(QDialog *dialog);

class DialogAnswer : public QObject
{
    Q_OBJECT
public:
    explicit DialogAnswer(QDialog *dialog);

signals:
    void answered(int result);
};
