#pragma once

#include "domain/models/day_range.h"

#include <QObject>
#include <QString>
#include <optional>
#include <utility>

// Which menu entry is chosen and which page slot the main window shows. Lives as long as the
// program, so returning to the main window shows the page chosen last.
class SidebarProvider : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    const std::optional<QString> &selectedTitle() const { return m_selectedTitle; }
    int selectedIndex() const { return m_selectedIndex; }
    void setSelected(const QString &title, int index);
    // Chooses an entry as setSelected does and hands the page it opens the days to show (a
    // report page picks them in its calendar).
    void open(const QString &title, int index, DayRange period);
    // The days handed over with the last choice, once; nothing when none were.
    std::optional<DayRange> takePeriod() { return std::exchange(m_period, std::nullopt); }

signals:
    void changed();

private:
    void choose(const QString &title, int index, std::optional<DayRange> period);

    std::optional<QString> m_selectedTitle;
    int m_selectedIndex = 0;
    std::optional<DayRange> m_period;
};
