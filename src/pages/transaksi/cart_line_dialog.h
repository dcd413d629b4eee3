#pragma once

#include "widgets/overlay_dialog.h"

class QPushButton;

// "Hapus Barang": what to do with one cart line. Finishes with the answer as its result; only
// its buttons (or Escape, as "Batal") close it.
class CartLineDialog : public OverlayDialog
{
    Q_OBJECT
public:
    enum Answer { batal = 0, hapus = 1, edit = 2 };

    explicit CartLineDialog(QWidget *context);

    QPushButton *editButton() const { return m_edit; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QPushButton *m_edit = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_cancel = nullptr;
};
