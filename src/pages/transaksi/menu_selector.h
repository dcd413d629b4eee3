#pragma once

#include <QWidget>

class QPushButton;
class QToolButton;

// The stock-count menu: the red bar of a running count (only while one runs) over the two start
// cards, "Toko" and "Return".
class MenuSelector : public QWidget
{
    Q_OBJECT
public:
    explicit MenuSelector(QWidget *parent = nullptr);

    void setRunning(bool running);
    // The cards start a count only once the server said whether one runs.
    void setStartEnabled(bool enabled);

    QPushButton *runningBar() const { return m_runningBar; }
    QToolButton *tokoCard() const { return m_toko; }
    QToolButton *returnCard() const { return m_return; }

signals:
    void continueRequested();
    // "TOKO" or "RETURN".
    void startRequested(const QString &location);

private:
    QPushButton *m_runningBar;
    QToolButton *m_toko;
    QToolButton *m_return;
};
