#pragma once

#include "core/navigator.h"

#include <QString>

// Navigation for code that has no page of its own (the error presenter, for one).
class NavigatorService
{
public:
    static inline const QString loginRoute = QStringLiteral("/");
    static inline const QString homeRoute = QStringLiteral("/home");
    static inline const QString lockScreenRoute = QStringLiteral("/lockscreen");

    static Navigator &navigatorKey();
    static void setNavigator(Navigator *navigator);
};
