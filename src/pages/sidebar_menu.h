#pragma once

#include <QList>
#include <QWidget>

class MenuEntryRow;
class SidebarProvider;
struct MenuModel;

// The menu of the main window, built from listMenuLite: plain entries, and groups that expand to
// show their entries. Choosing an entry tells SidebarProvider; the exit entry asks for the exit
// dialog instead. Rows whose title is the chosen one are highlighted. An entry whose slot has a
// key (slotShortcut) shows it, and the key chooses the entry while the focus is inside
// `shortcutScope` (or nowhere), so the pages can be reached without the mouse.
class SidebarMenu : public QWidget
{
    Q_OBJECT
public:
    SidebarMenu(SidebarProvider &sidebar, QWidget *shortcutScope, QWidget *parent = nullptr);

    MenuEntryRow *row(const QString &title) const;

signals:
    void exitRequested();

private:
    void addEntry(const MenuModel &entry);
    void addGroup(const MenuModel &group);
    // Clicking `row`, or its slot's key, chooses slot `index`.
    void opensSlot(MenuEntryRow *row, int index);
    void highlightSelected();

    SidebarProvider &m_sidebar;
    QWidget *m_shortcutScope;
    QList<MenuEntryRow *> m_rows;
};
