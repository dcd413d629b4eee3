#pragma once

#include <QPointer>
#include <QWidget>

// The window that toasts and the loading overlay are drawn over, so they can be shown from
// anywhere, also from code that has no page.
class OverlayHost
{
public:
    static void setWidget(QWidget *host);
    static QWidget *widget();
};
