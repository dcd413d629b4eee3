/*
 * Brings the program up in dependency order and takes it down again. The state holders exist
 * before the window, and the window's navigator is installed and given its routes before the login
 * page is pushed.
 */
#include "app/my_app.h"

#include "app/main_window.h"
#include "app/routes.h"
#include "app/state_holders.h"
#include "app/window_presenter.h"
#include "core/navigator_service.h"
#include "core/overlay_host.h"
#include "core/system_file_chooser.h"
#include "core/theme.h"
#include "platform/fonts.h"

#include <QApplication>

MyApp::MyApp(QApplication &application) : m_presenter(std::make_unique<WindowPresenter>())
{
    Fonts::registerAll();
    Platform::setFileChooser(std::make_unique<SystemFileChooser>());
    Theme::apply(application);
    StateHolders::createAll();

    m_window = std::make_unique<MainWindow>();
    OverlayHost::setWidget(m_window.get());
    NavigatorService::setNavigator(&m_window->navigator());
    ScreenPresenter::install(m_presenter.get());
    registerRoutes(m_window->navigator());
    // Comes after registerRoutes(): a name without a factory would yield a blank page.
    m_window->navigator().pushNamed(NavigatorService::loginRoute);
}

MyApp::~MyApp()
{
    // Presenter and host are detached first; the holders go last, so they outlive the window's
    // pages.
    ScreenPresenter::install(nullptr);
    OverlayHost::setWidget(nullptr);
    m_window.reset();
    StateHolders::destroyAll();
}
