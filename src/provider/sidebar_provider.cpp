/*
 * Both ways of choosing end in choose(), which sets all three fields before changed(); setSelected
 * thereby drops a period nobody took.
 */
#include "provider/sidebar_provider.h"

void SidebarProvider::setSelected(const QString &title, int index)
{
    choose(title, index, std::nullopt);
}

void SidebarProvider::open(const QString &title, int index, DayRange period)
{
    choose(title, index, period);
}

void SidebarProvider::choose(const QString &title, int index, std::optional<DayRange> period)
{
    m_selectedTitle = title;
    m_selectedIndex = index;
    m_period = period;
    emit changed();
}
