#pragma once

#include <QString>
#include <QStringList>

// What the domain shows on screen: toasts, and the login page or the lock screen after a failed
// call. The program installs the presenter that draws them, so the domain itself never includes a
// widget. Without one (a tool, a test of the domain alone), toasts go to standard error.
class ScreenPresenter
{
public:
    enum class Tone { success, error };

    virtual ~ScreenPresenter() = default;
    virtual void showToast(Tone tone, const QString &text) = 0;
    // The texts of the toasts on screen now, top to bottom.
    virtual QStringList visibleToasts() const = 0;
    virtual void showLoginPage() = 0;
    virtual void showLockScreen() = 0;

    // nullptr uninstalls. The presenter is not owned.
    static void install(ScreenPresenter *presenter);
    static ScreenPresenter *installed();
};
