#include "app/routes.h"

#include "app/navigator.h"
#include "app/navigator_service.h"

#include <QWidget>

void registerRoutes(Navigator &navigator)
{
    navigator.registerRoute(NavigatorService::loginRoute, [] { return new QWidget; });
    navigator.registerRoute(NavigatorService::homeRoute, [] { return new QWidget; });
    navigator.registerRoute(NavigatorService::lockScreenRoute, [] { return new QWidget; });
}
