/*
 * Asks for confirmation and then logs the user out. A click on the confirm button starts a
 * coroutine that holds the dialog only through a QPointer, since the dialog can be gone by the
 * time the answer arrives.
 */
#include "pages/exit_dialog.h"

#include "core/navigator.h"
#include "core/navigator_service.h"
#include "provider/auth_provider.h"
#include "provider/providers.h"

#include <QPushButton>
#include <QTextStream>

ExitDialog *ExitDialog::open(QWidget *context)
{
    auto *dialog = new ExitDialog(context);
    // The static open() above hides QDialog's own, hence the qualified call, which shows the
    // dialog and returns without waiting for a choice.
    dialog->QDialog::open();
    return dialog;
}

ExitDialog::ExitDialog(QWidget *context)
    : ConfirmationDialog(context, QStringLiteral("Keluar Program"),
                         QStringLiteral("Anda yakin keluar dari program ini ?"), QStringLiteral("Yakin"))
{
    setObjectName(QStringLiteral("exitDialog"));
    connect(confirmButton(), &QPushButton::clicked, this, [this] { logout(QPointer(this)); });
}

void ExitDialog::mousePressEvent(QMouseEvent *)
{
}

QCoro::Task<void> ExitDialog::logout(QPointer<ExitDialog> dialog)
{
    // No overlay runs during the logout; this keeps a second click from sending it twice.
    dialog->confirmButton()->setEnabled(false);
    try {
        AuthProvider &auth = Providers::get<AuthProvider>();
        const bool loggedOut = co_await auth.logout();
        if (!dialog) co_return;
        dialog->confirmButton()->setEnabled(true);
        if (loggedOut) {
            dialog->accept();
            NavigatorService::navigatorKey().pushNamedAndRemoveUntil(NavigatorService::loginRoute);
        }
    } catch (const std::exception &e) {
        QTextStream(stdout) << e.what() << Qt::endl;
        // A failed request leaves the dialog usable for another try.
        if (dialog) dialog->confirmButton()->setEnabled(true);
    }
}
