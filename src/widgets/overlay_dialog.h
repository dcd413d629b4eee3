#pragma once

#include <QDialog>
#include <QPointer>

class QVBoxLayout;

// A dialog drawn inside the main window (OverlayHost, else `context`'s window): a dark barrier
// over the whole window and a white card in its middle. A click on the barrier (unless switched
// off), or Escape anywhere in the window while it is the top layer, rejects it; Tab cycles inside
// the card. It lives no longer than `context`. Open it with open() (never exec() inside a
// coroutine) and await finished(); it deletes itself when closed.
class OverlayDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OverlayDialog(QWidget *context);
    ~OverlayDialog() override;

    QWidget *card() const { return m_card; }
    // A click on the barrier closes the dialog unless switched off (a form that would lose its input).
    void setClosesOnBarrierClick(bool closes) { m_closesOnBarrierClick = closes; }
    QVBoxLayout *cardLayout() const { return m_cardLayout; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_card = nullptr;
    QVBoxLayout *m_cardLayout = nullptr;
    QPointer<QWidget> m_previousFocus;
    bool m_closesOnBarrierClick = true;
};
