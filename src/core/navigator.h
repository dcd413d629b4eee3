#pragma once

#include <QStackedWidget>
#include <QStringList>
#include <functional>
#include <map>

// The route stack of the window: named routes, each a page made afresh when it is pushed. Only
// the top page is shown; a removed page is deleted once control returns to the event loop.
class Navigator : public QStackedWidget
{
    Q_OBJECT
public:
    using PageFactory = std::function<QWidget *()>;

    explicit Navigator(QWidget *parent = nullptr);
    ~Navigator() override;

    void registerRoute(const QString &name, PageFactory factory);

    void pushNamed(const QString &name);
    // Push `name` and remove every route below it.
    void pushNamedAndRemoveUntil(const QString &name);
    // Replace the top route by `name`.
    void pushReplacementNamed(const QString &name);
    void pop();

    QStringList routes() const { return m_names; }
    QString currentRoute() const { return m_names.isEmpty() ? QString() : m_names.last(); }
    QWidget *currentPage() const { return currentWidget(); }

signals:
    void routesChanged();

private:
    QWidget *makePage(const QString &name);
    void removePage(QWidget *page);

    std::map<QString, PageFactory> m_factories;
    QStringList m_names;
};
