/*
 * Offers to continue a running count: open() creates and shows the dialog, and the confirm button
 * accepts it.
 */
#include "pages/transaksi/continue_opname_dialog.h"

#include <QPushButton>

ContinueOpnameDialog *ContinueOpnameDialog::open(QWidget *context)
{
    auto *dialog = new ContinueOpnameDialog(context);
    // Qualified because the static open(QWidget *) of this class hides the one in QDialog, which
    // shows the dialog and returns without waiting for an answer.
    dialog->QDialog::open();
    // Enter continues, Escape stays on the menu.
    dialog->confirmButton()->setDefault(true);
    dialog->confirmButton()->setFocus(Qt::OtherFocusReason);
    return dialog;
}

ContinueOpnameDialog::ContinueOpnameDialog(QWidget *context)
    : ConfirmationDialog(context, QStringLiteral("Stock Opname Sedang berjalan"),
                         QStringLiteral("Silahkan pilih lanjutkan untuk melanjutkan stock opname sebelumnya"),
                         QStringLiteral("Lanjutkan"))
{
    setObjectName(QStringLiteral("continueOpnameDialog"));
    connect(confirmButton(), &QPushButton::clicked, this, &QDialog::accept);
}

// Left empty so that a press never reaches the base class's handling.
void ContinueOpnameDialog::mousePressEvent(QMouseEvent *)
{
}
