#pragma once

#include <QWidget>

class Navigator;

// The one window: the route stack fills it; toasts and the loading overlay are drawn over it.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int designWidth = 1366;
    static constexpr int designHeight = 720;

    explicit MainWindow(QWidget *parent = nullptr);

    Navigator &navigator() const { return *m_navigator; }

private:
    Navigator *m_navigator = nullptr;
};
