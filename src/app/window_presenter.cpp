/*
 * Turns presenter requests into toasts on the overlay host and into route changes on the installed
 * navigator.
 */
#include "app/window_presenter.h"

#include "core/navigator_service.h"
#include "core/overlay_host.h"
#include "widgets/toast_stack.h"

#include <QTextStream>

namespace
{
const QColor successColour(0x04, 0xC3, 0x5C);
const QColor errorColour(0xFE, 0x68, 0x62);
} // namespace

void WindowPresenter::showToast(Tone tone, const QString &text)
{
    QWidget *host = OverlayHost::widget();
    if (!host) {
        // Without a host window the text goes to stderr, so the message is not lost.
        QTextStream(stderr) << text << Qt::endl;
        return;
    }
    ToastStack::show(host, text, tone == Tone::success ? successColour : errorColour);
}

QStringList WindowPresenter::visibleToasts() const
{
    QWidget *host = OverlayHost::widget();
    return host ? ToastStack::visibleTexts(host) : QStringList();
}

void WindowPresenter::showLoginPage()
{
    // Clears the whole route stack, so pop() cannot lead back to an earlier page.
    NavigatorService::navigatorKey().pushNamedAndRemoveUntil(NavigatorService::loginRoute);
}

void WindowPresenter::showLockScreen()
{
    NavigatorService::navigatorKey().pushNamedAndRemoveUntil(NavigatorService::lockScreenRoute);
}
