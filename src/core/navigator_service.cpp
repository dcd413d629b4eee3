#include "core/navigator_service.h"

#include <QPointer>

namespace
{
QPointer<Navigator> g_navigator;
}

Navigator &NavigatorService::navigatorKey()
{
    // Created at first use when no window has installed one (code running before the window).
    if (!g_navigator) g_navigator = new Navigator;
    return *g_navigator;
}

void NavigatorService::setNavigator(Navigator *navigator)
{
    g_navigator = navigator;
}
