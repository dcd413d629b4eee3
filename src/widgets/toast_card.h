#pragma once

#include <QColor>
#include <QLabel>
#include <QPoint>

// One notification card: white text on a coloured card, gone after two seconds or when swiped
// away sideways or upwards.
class ToastCard : public QLabel
{
    Q_OBJECT
public:
    static constexpr int lifetimeMs = 2000;

    ToastCard(const QString &text, const QColor &background, QWidget *host);

signals:
    void dismissed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void dismiss();

    QPoint m_pressPosition;
    QPoint m_startPosition;
    bool m_dragging = false;
};
