#include "app/main_window.h"

#include "core/navigator.h"
#include "core/navigator_service.h"
#include "platform/screen_util.h"
#include "widgets/window_layers.h"

#include <QVBoxLayout>

MainWindow::MainWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Backoffice P.O.S"));
    setMinimumSize(designWidth, designHeight);
    resize(designWidth, designHeight);
    // Design units are fixed from the size the window opens at: every page, sheet and the sidebar
    // then share one scale, also after the window is maximised (layouts take the extra room).
    ScreenUtil::setWindowSize(size());
    setAutoFillBackground(true);

    m_navigator = new Navigator(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    connect(m_navigator, &Navigator::routesChanged, this, &MainWindow::coverSheetsForRoute);
}

void MainWindow::coverSheetsForRoute()
{
    // Locked, the open sheets and dialogs wait hidden with their input: the state holders they
    // save through live on, and the page made afresh after unlocking loads what they saved.
    // The login page starts a new session, which inherits none of them.
    const QString route = m_navigator->currentRoute();
    if (route == NavigatorService::loginRoute)
        WindowLayers::closeAll();
    else if (route == NavigatorService::lockScreenRoute)
        WindowLayers::hideAll();
    else
        WindowLayers::showHidden();
}
