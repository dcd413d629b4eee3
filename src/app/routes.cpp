/*
 * Ties each route name to a factory, so a page is built only when its route is pushed, and anew
 * each time.
 */
#include "app/routes.h"

#include "core/navigator.h"
#include "core/navigator_service.h"
#include "pages/auth/auth_screen.h"
#include "pages/base_screen.h"
#include "pages/lock_screen.h"

void registerRoutes(Navigator &navigator)
{
    navigator.registerRoute(NavigatorService::loginRoute, [] { return new AuthScreen; });
    navigator.registerRoute(NavigatorService::homeRoute, [] { return new BaseScreen; });
    navigator.registerRoute(NavigatorService::lockScreenRoute, [] { return new LockScreen; });
}
