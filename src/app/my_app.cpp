#include "app/my_app.h"

#include "app/fonts.h"
#include "app/main_window.h"
#include "app/navigator_service.h"
#include "app/overlay_host.h"
#include "app/providers.h"
#include "app/routes.h"
#include "app/theme.h"

#include <QApplication>

MyApp::MyApp(QApplication &application)
{
    Fonts::registerAll();
    Theme::apply(application);
    Providers::createAll();

    m_window = std::make_unique<MainWindow>();
    OverlayHost::setWidget(m_window.get());
    NavigatorService::setNavigator(&m_window->navigator());
    registerRoutes(m_window->navigator());
    m_window->navigator().pushNamed(NavigatorService::loginRoute);
}

MyApp::~MyApp()
{
    OverlayHost::setWidget(nullptr);
    m_window.reset();
    Providers::destroyAll();
}
