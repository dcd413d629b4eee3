#pragma once

#include <QWidget>

class AuthProvider;
class QLabel;
class QVBoxLayout;
class SidebarMenu;
class SidebarProvider;

// The main window (route "/home"): the sidebar with the user, the time of the last rebuild and
// the menu, and the page area showing the page of the chosen slot. Choosing another entry
// discards the shown page and creates the chosen one afresh.
class BaseScreen : public QWidget
{
    Q_OBJECT
public:
    explicit BaseScreen(QWidget *parent = nullptr);

    SidebarMenu *menu() const { return m_menu; }
    // The page in the page area (an empty page for a slot without one).
    QWidget *currentPage() const { return m_page; }
    int shownIndex() const { return m_shownIndex; }

private:
    QWidget *buildSidebar();
    void refreshHeader();
    void showSelectedPage();
    void openExitDialog();

    AuthProvider &m_auth;
    SidebarProvider &m_sidebar;
    SidebarMenu *m_menu = nullptr;
    QLabel *m_userLabel = nullptr;
    QLabel *m_syncLabel = nullptr;
    QVBoxLayout *m_pageArea = nullptr;
    QWidget *m_page = nullptr;
    int m_shownIndex = -1;
};
