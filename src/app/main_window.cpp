#include "app/main_window.h"

#include "app/navigator.h"
#include "app/screen_util.h"

#include <QResizeEvent>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Backoffice P.O.S"));
    setMinimumSize(designWidth, designHeight);
    resize(designWidth, designHeight);
    setAutoFillBackground(true);

    m_navigator = new Navigator(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    ScreenUtil::setWindowSize(event->size());
    QWidget::resizeEvent(event);
}
