/*
 * Holds the host through a QPointer, so widget() answers null once it is destroyed.
 */
#include "core/overlay_host.h"

namespace
{
QPointer<QWidget> g_host;
}

void OverlayHost::setWidget(QWidget *host)
{
    g_host = host;
}
QWidget *OverlayHost::widget()
{
    return g_host.data();
}
