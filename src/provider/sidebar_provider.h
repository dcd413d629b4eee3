#pragma once

#include <QObject>
#include <QString>
#include <optional>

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

signals:
    void changed();

private:
    std::optional<QString> m_selectedTitle;
    int m_selectedIndex = 0;
};
