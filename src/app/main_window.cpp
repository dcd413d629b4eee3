#include "app/main_window.h"

#include "core/navigator.h"
#include "platform/screen_util.h"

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
}
