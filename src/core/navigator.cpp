#include "core/navigator.h"

Navigator::Navigator(QWidget *parent) : QStackedWidget(parent)
{
}

Navigator::~Navigator()
{
    // A page's destructor may ask which route is on top. QWidget deletes the pages only after this
    // object's own members are gone, so they go here, with no route left on the stack.
    m_names.clear();
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void Navigator::registerRoute(const QString &name, PageFactory factory)
{
    m_factories[name] = std::move(factory);
}

QWidget *Navigator::makePage(const QString &name)
{
    const auto found = m_factories.find(name);
    QWidget *page = found != m_factories.end() ? found->second() : new QWidget;
    page->setObjectName(QStringLiteral("route:") + name);
    // Every route page is opaque in the window colour (white), whatever lies below it.
    page->setAutoFillBackground(true);
    return page;
}

void Navigator::removePage(QWidget *page)
{
    removeWidget(page);
    page->hide();
    page->deleteLater();
}

void Navigator::pushNamed(const QString &name)
{
    QWidget *page = makePage(name);
    addWidget(page);
    m_names << name;
    setCurrentWidget(page);
    emit routesChanged();
}

void Navigator::pushNamedAndRemoveUntil(const QString &name)
{
    QWidget *page = makePage(name);
    while (count() > 0)
        removePage(widget(0));
    m_names.clear();
    addWidget(page);
    m_names << name;
    setCurrentWidget(page);
    emit routesChanged();
}

void Navigator::pushReplacementNamed(const QString &name)
{
    QWidget *page = makePage(name);
    if (count() > 0) {
        removePage(widget(count() - 1));
        m_names.removeLast();
    }
    addWidget(page);
    m_names << name;
    setCurrentWidget(page);
    emit routesChanged();
}

void Navigator::pop()
{
    if (count() <= 1) return;
    removePage(widget(count() - 1));
    m_names.removeLast();
    setCurrentWidget(widget(count() - 1));
    emit routesChanged();
}
