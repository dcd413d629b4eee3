/*
 * Builds the delete dialog on top of ConfirmationDialog and passes it to the caller's callback
 * when the delete button is clicked; nothing here closes it, so that is left to the callback.
 */
#include "widgets/show_delete_confirmation.h"

#include <QPushButton>

ShowDeleteConfirmation *ShowDeleteConfirmation::open(QWidget *context,
                                                     std::function<void(ShowDeleteConfirmation *)> onDelete)
{
    auto *dialog = new ShowDeleteConfirmation(context, std::move(onDelete));
    // Named with its class because the static open() here hides the inherited one.
    dialog->QDialog::open();
    return dialog;
}

ShowDeleteConfirmation::ShowDeleteConfirmation(QWidget *context,
                                               std::function<void(ShowDeleteConfirmation *)> onDelete)
    : ConfirmationDialog(context, QStringLiteral("Hapus Data"),
                         QStringLiteral("Anda yakin akan menghapus data ini ?"), QStringLiteral("Hapus")),
      m_onDelete(std::move(onDelete))
{
    setObjectName(QStringLiteral("showDeleteConfirmation"));
    connect(deleteButton(), &QPushButton::clicked, this, [this] {
        if (m_onDelete) m_onDelete(this);
    });
}
