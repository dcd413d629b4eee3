#pragma once

#include "domain/models/stock_opname_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class MenuSelector;
class QStackedLayout;
class StartOpnameWidget;

// "Stock Opname": the menu where a count is started for the shop or the damaged-goods stock, or
// a running count continued, and the counting view where it is filled and finished.
class StockOpnameScreen : public QWidget
{
    Q_OBJECT
public:
    explicit StockOpnameScreen(QWidget *parent = nullptr);

    MenuSelector *menu() const { return m_menu; }
    StartOpnameWidget *counting() const { return m_counting; }
    bool showsCounting() const;

private:
    static QCoro::Task<void> checkStock(QPointer<StockOpnameScreen> self);
    static QCoro::Task<void> start(QPointer<StockOpnameScreen> self, QString location);
    static QCoro::Task<void> finishStockOpaname(QPointer<StockOpnameScreen> self);
    // The number of a new count from the server, "" when none was given (shown already).
    static QCoro::Task<QString> requestNumber(QString jam, QString location, QDateTime at);
    void continueRunning();
    void backToMenu();
    void showView();

    QString m_number; // "" while the menu shows
    QString m_location;
    bool m_running = false;
    std::optional<StockOpnameModel> m_runningCount;

    QStackedLayout *m_views;
    MenuSelector *m_menu;
    StartOpnameWidget *m_counting;
};
