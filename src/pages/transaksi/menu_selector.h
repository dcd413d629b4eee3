#pragma once

#include <QWidget>

class QPushButton;
class QToolButton;

// The stock-count menu: the red bar of a running count (only while one runs) over the two start
// cards, "Toko" and "Return". The cards start a count only once the server said that none runs.
// By keyboard: Tab moves between them, Enter or Space presses the focused one, 1 and 2 press the
// cards.
class MenuSelector : public QWidget
{
    Q_OBJECT
public:
    explicit MenuSelector(QWidget *parent = nullptr);

    void setRunning(bool running);
    // The server said whether a count runs.
    void setStartEnabled(bool enabled);
    // The red bar when a count runs, else the first card.
    void takeFocus();

    QPushButton *runningBar() const { return m_runningBar; }
    QToolButton *tokoCard() const { return m_toko; }
    QToolButton *returnCard() const { return m_return; }

signals:
    void continueRequested();
    // "TOKO" or "RETURN".
    void startRequested(const QString &location);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showCards();

    bool m_running = false;
    bool m_statusKnown = false;
    QPushButton *m_runningBar;
    QToolButton *m_toko;
    QToolButton *m_return;
};
