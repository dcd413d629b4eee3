/*
 * Builds the rows of the menu and ties them to SidebarProvider. A click and a shortcut key run the
 * same function, which only tells the provider what was chosen. The highlight is set from the
 * provider's state, once at the end of construction and then on each changed signal, so it also
 * follows choices made outside the menu.
 */
#include "pages/sidebar_menu.h"

#include "pages/list_menu_lite.h"
#include "pages/menu_entry_row.h"
#include "pages/page_slots.h"
#include "provider/sidebar_provider.h"

#include <QApplication>
#include <QShortcut>
#include <QVBoxLayout>

namespace
{
const QString exitTitle = QStringLiteral("Keluar Program");
}

SidebarMenu::SidebarMenu(SidebarProvider &sidebar, QWidget *shortcutScope, QWidget *parent)
    : QWidget(parent), m_sidebar(sidebar), m_shortcutScope(shortcutScope)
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
    // The first match wins. addGroup() adds a header after its entries, so an entry sharing its
    // group's title is found before the header.
    for (MenuEntryRow *row : m_rows)
        if (row->title() == title) return row;
    return nullptr;
}

void SidebarMenu::addEntry(const MenuModel &entry)
{
    auto *row = new MenuEntryRow(MenuEntryRow::Kind::entry, entry.title, entry.subtitle, this);
    layout()->addWidget(row);
    m_rows << row;
    // Tests whether an index is present, not its value, so slot 0 counts as a slot like the
    // others.
    if (entry.index)
        opensSlot(row, *entry.index);
    else if (entry.title == exitTitle)
        connect(row, &MenuEntryRow::clicked, this, &SidebarMenu::exitRequested);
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
        opensSlot(row, entry.index);
    }
    // Groups start collapsed, and clicking the header toggles them.
    entries->hide();
    layout()->addWidget(header);
    layout()->addWidget(entries);
    m_rows << header;
    connect(header, &MenuEntryRow::clicked, this, [header, entries] {
        // isHidden() reads the widget's own flag, so the toggle stays right even while the whole
        // menu is not on screen, where isVisible() would be false either way.
        entries->setHidden(!entries->isHidden());
        header->setExpanded(!entries->isHidden());
    });
}

void SidebarMenu::opensSlot(MenuEntryRow *row, int index)
{
    const QString title = row->title();
    const auto open = [this, title, index] { m_sidebar.setSelected(title, index); };
    connect(row, &MenuEntryRow::clicked, this, open);

    const QKeySequence key = slotShortcut(index);
    if (key.isEmpty()) return;
    row->setShortcutHint(key.toString(QKeySequence::NativeText));
    // The shortcut belongs to the scope and not to the row: Qt does not fire shortcuts of hidden
    // widgets, and the rows of a collapsed group are hidden.
    auto *shortcut = new QShortcut(key, m_shortcutScope);
    connect(shortcut, &QShortcut::activated, this, [this, open] {
        // Only while the user works in the main window itself: not from a sheet or dialog above it.
        QWidget *focus = QApplication::focusWidget();
        if (!focus || m_shortcutScope->isAncestorOf(focus)) open();
    });
}

void SidebarMenu::highlightSelected()
{
    // Sets every row, so the earlier highlight is cleared in the same pass. Rows that share the
    // selected title light up together.
    for (MenuEntryRow *row : m_rows)
        row->setHighlighted(m_sidebar.selectedTitle() == row->title());
}
