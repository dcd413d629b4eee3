#pragma once

#include "widgets/confirmation_dialog.h"

#include <QCoroTask>
#include <QPointer>

// "Keluar Program": "Yakin" logs out and returns to the login page; when the logout fails the
// dialog stays open. A click beside the dialog does not close it.
class ExitDialog : public ConfirmationDialog
{
    Q_OBJECT
public:
    static ExitDialog *open(QWidget *context);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    explicit ExitDialog(QWidget *context);
    static QCoro::Task<void> logout(QPointer<ExitDialog> dialog);
};
