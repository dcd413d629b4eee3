#pragma once

#include "widgets/confirmation_dialog.h"

// "Stock Opname Sedang berjalan": continue the running count ("Lanjutkan") or stay on the menu
// ("Batal"). A click beside it does not close it.
class ContinueOpnameDialog : public ConfirmationDialog
{
    Q_OBJECT
public:
    static ContinueOpnameDialog *open(QWidget *context);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    explicit ContinueOpnameDialog(QWidget *context);
};
