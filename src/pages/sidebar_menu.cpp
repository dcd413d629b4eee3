#include "pages/sidebar_menu.h"

#include "pages/list_menu_lite.h"
#include "pages/menu_entry_row.h"
#include "provider/sidebar_provider.h"

#include <QVBoxLayout>

namespace
{
const QString exitTitle = QStringLiteral("Keluar Program");
}

SidebarMenu::SidebarMenu(SidebarProvider &sidebar, QWidget *parent) : QWidget(parent), m_sidebar(sidebar)
{
    setFocusPolicy(Qt::NoFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const MenuModel &entry : listMenuLite()) {
        if (entry.submenu)
            addGroup(entry);
        else
            addEntry(entry);
    }
    column->addStretch(1);
    connect(&m_sidebar, &SidebarProvider::changed, this, &SidebarMenu::highlightSelected);
    highlightSelected();
}

MenuEntryRow *SidebarMenu::row(const QString &title) const
{
    for (MenuEntryRow *row : m_rows)
        if (row->title() == title) return row;
    return nullptr;
}

void SidebarMenu::addEntry(const MenuModel &entry)
{
    auto *row = new MenuEntryRow(MenuEntryRow::Kind::entry, entry.title, entry.subtitle, this);
    layout()->addWidget(row);
    m_rows << row;
    const QString title = entry.title;
    const std::optional<int> index = entry.index;
    connect(row, &MenuEntryRow::clicked, this, [this, title, index] {
        if (index) m_sidebar.setSelected(title, *index);
        if (title == exitTitle) emit exitRequested();
    });
}

void SidebarMenu::addGroup(const MenuModel &group)
{
    auto *header = new MenuEntryRow(MenuEntryRow::Kind::group, group.title, group.subtitle, this);
    auto *entries = new QWidget(this);
    entries->setObjectName(QStringLiteral("menuGroup:") + group.title);
    entries->setFocusPolicy(Qt::NoFocus);
    auto *column = new QVBoxLayout(entries);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const SubMenuModel &entry : *group.submenu) {
        auto *row = new MenuEntryRow(MenuEntryRow::Kind::subEntry, entry.title, QString(), entries);
        column->addWidget(row);
        m_rows << row;
        const QString title = entry.title;
        const int index = entry.index;
        connect(row, &MenuEntryRow::clicked, this,
                [this, title, index] { m_sidebar.setSelected(title, index); });
    }
    entries->hide();
    layout()->addWidget(header);
    layout()->addWidget(entries);
    m_rows << header;
    connect(header, &MenuEntryRow::clicked, this, [header, entries] {
        entries->setHidden(!entries->isHidden());
        header->setExpanded(!entries->isHidden());
    });
}

void SidebarMenu::highlightSelected()
{
    for (MenuEntryRow *row : m_rows)
        row->setHighlighted(m_sidebar.selectedTitle() == row->title());
}
