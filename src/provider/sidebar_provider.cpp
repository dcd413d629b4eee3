#include "provider/sidebar_provider.h"

void SidebarProvider::setSelected(const QString &title, int index)
{
    m_selectedTitle = title;
    m_selectedIndex = index;
    emit changed();
}
