#pragma once

#include "domain/services/screen_presenter.h"

// Draws what the domain asks for in the main window: toast cards over the window, and the login
// page or lock screen through the navigator.
class WindowPresenter final : public ScreenPresenter
{
public:
    void showToast(Tone tone, const QString &text) override;
    QStringList visibleToasts() const override;
    void showLoginPage() override;
    void showLockScreen() override;
};
