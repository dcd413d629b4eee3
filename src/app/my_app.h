#pragma once

#include <memory>

class MainWindow;
class WindowPresenter;
class QApplication;

// The application object: fonts, theme, the state holders, the window with its routes, and the
// host of toasts and the loading overlay. Opens the login route.
class MyApp
{
public:
    explicit MyApp(QApplication &application);
    ~MyApp();

    MainWindow &window() const { return *m_window; }

private:
    std::unique_ptr<WindowPresenter> m_presenter;
    std::unique_ptr<MainWindow> m_window;
};
