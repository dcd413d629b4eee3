#pragma once

#include "widgets/confirmation_dialog.h"

#include <functional>

// The delete confirmation: "Hapus Data", "Anda yakin akan menghapus data ini ?", the buttons
// "Hapus" (red) and "Batal". "Hapus" runs onDelete, which closes the dialog itself (for example
// with accept()) once the deletion succeeded; keep a QPointer when that happens after a co_await.
// "Batal", Escape or a click outside close it without running onDelete.
//
//   ShowDeleteConfirmation::open(this, [this](ShowDeleteConfirmation *dialog) {
//       deleteUnit(QPointer(dialog));    // a coroutine that calls dialog->accept() on success
//   });
class ShowDeleteConfirmation : public ConfirmationDialog
{
    Q_OBJECT
public:
    static ShowDeleteConfirmation *open(QWidget *context,
                                        std::function<void(ShowDeleteConfirmation *)> onDelete);

    QPushButton *deleteButton() const { return confirmButton(); }

private:
    ShowDeleteConfirmation(QWidget *context, std::function<void(ShowDeleteConfirmation *)> onDelete);

    std::function<void(ShowDeleteConfirmation *)> m_onDelete;
};
