/*
 * Routes toasts to the installed presenter, looked up anew on each call, so one installed later
 * takes effect at once. Without a presenter, texts go to standard error and visibleTexts() is
 * empty.
 */
#include "domain/services/toast.h"

#include "domain/services/screen_presenter.h"

#include <QTextStream>

namespace
{
void show(ScreenPresenter::Tone tone, const QString &text)
{
    if (ScreenPresenter *presenter = ScreenPresenter::installed())
        presenter->showToast(tone, text);
    else
        QTextStream(stderr) << text << Qt::endl;
}
} // namespace

void Toast::success(const QString &text)
{
    show(ScreenPresenter::Tone::success, text);
}
void Toast::error(const QString &text)
{
    show(ScreenPresenter::Tone::error, text);
}

QStringList Toast::visibleTexts()
{
    if (ScreenPresenter *presenter = ScreenPresenter::installed()) return presenter->visibleToasts();
    return {};
}
