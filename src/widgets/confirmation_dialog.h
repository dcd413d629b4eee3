#pragma once

#include "widgets/overlay_dialog.h"

class QPushButton;

// A question in an OverlayDialog: a title, a text and two answers spread evenly, the confirming
// one in red and "Batal", which closes the dialog. What confirming does is the subclass's task.
class ConfirmationDialog : public OverlayDialog
{
    Q_OBJECT
public:
    ConfirmationDialog(QWidget *context, const QString &title, const QString &text,
                       const QString &confirmCaption);

    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
};
