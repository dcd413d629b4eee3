#pragma once

#include "widgets/overlay_dialog.h"

#include <functional>

class QPushButton;

// The delete confirmation: "Hapus Data", "Anda yakin akan menghapus data ini ?", the buttons
// "Hapus" (red) and "Batal". "Hapus" runs onDelete, which closes the dialog itself (for example
// with accept()) once the deletion succeeded; keep a QPointer when that happens after a co_await.
// "Batal", Escape or a click outside close it without running onDelete.
//
//   ShowDeleteConfirmation::open(this, [this](ShowDeleteConfirmation *dialog) {
//       deleteUnit(QPointer(dialog));    // a coroutine that calls dialog->accept() on success
//   });
class ShowDeleteConfirmation : public OverlayDialog
{
    Q_OBJECT
public:
    static ShowDeleteConfirmation *open(QWidget *context,
                                        std::function<void(ShowDeleteConfirmation *)> onDelete);

    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    ShowDeleteConfirmation(QWidget *context, std::function<void(ShowDeleteConfirmation *)> onDelete);

    std::function<void(ShowDeleteConfirmation *)> m_onDelete;
    QPushButton *m_delete = nullptr;
    QPushButton *m_cancel = nullptr;
};
