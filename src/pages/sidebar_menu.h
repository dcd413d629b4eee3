#pragma once

#include <QList>
#include <QWidget>

class MenuEntryRow;
class SidebarProvider;
struct MenuModel;

// The menu of the main window, built from listMenuLite: plain entries, and groups that expand to
// show their entries. Choosing an entry tells SidebarProvider; the exit entry asks for the exit
// dialog instead. Rows whose title is the chosen one are highlighted.
class SidebarMenu : public QWidget
{
    Q_OBJECT
public:
    explicit SidebarMenu(SidebarProvider &sidebar, QWidget *parent = nullptr);

    MenuEntryRow *row(const QString &title) const;

signals:
    void exitRequested();

private:
    void addEntry(const MenuModel &entry);
    void addGroup(const MenuModel &group);
    void highlightSelected();

    SidebarProvider &m_sidebar;
    QList<MenuEntryRow *> m_rows;
};
