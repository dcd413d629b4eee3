#pragma once

#include <QWidget>

class Navigator;

// The one window: the route stack fills it; toasts, sheets, dialogs and the loading overlay are
// drawn over it. While the lock screen or the login page shows, no sheet or dialog is.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int designWidth = 1366;
    static constexpr int designHeight = 720;

    explicit MainWindow(QWidget *parent = nullptr);

    Navigator &navigator() const { return *m_navigator; }

private:
    void coverSheetsForRoute();

    Navigator *m_navigator = nullptr;
};
