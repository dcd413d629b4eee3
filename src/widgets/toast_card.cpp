/*
 * Shows a text card that ends through dismiss(), either when its timer runs out or when a drag is
 * released far enough away. dismissed() is emitted before close(), and closing deletes the card.
 */
#include "widgets/toast_card.h"

#include <QMouseEvent>
#include <QTimer>
#include <cstdlib>

namespace
{
constexpr int swipeDistance = 60;
}

ToastCard::ToastCard(const QString &text, const QColor &background, QWidget *host) : QLabel(host)
{
    setObjectName(QStringLiteral("toastCard"));
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("QLabel#toastCard { background: %1; color: white; border-radius: 8px;"
                                 " padding: 10px 18px; font-size: 13px; }")
                      .arg(background.name()));
    setMinimumWidth(280);
    setMaximumWidth(560);
    adjustSize();
    QTimer::singleShot(lifetimeMs, this, &ToastCard::dismiss);
}

void ToastCard::dismiss()
{
    emit dismissed();
    close();
}

void ToastCard::mousePressEvent(QMouseEvent *event)
{
    m_pressPosition = event->globalPosition().toPoint();
    m_startPosition = pos();
    m_dragging = true;
}

void ToastCard::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) return;
    const QPoint delta = event->globalPosition().toPoint() - m_pressPosition;
    // Follows the pointer sideways and upwards only; a drag of 20 down leaves the height
    // unchanged.
    move(m_startPosition + QPoint(delta.x(), std::min(delta.y(), 0)));
}

void ToastCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging) return;
    m_dragging = false;
    const QPoint delta = event->globalPosition().toPoint() - m_pressPosition;
    // 60 to either side or 60 up dismisses; 59 lets the card spring back to where the press found
    // it.
    if (std::abs(delta.x()) >= swipeDistance || delta.y() <= -swipeDistance)
        dismiss();
    else
        move(m_startPosition);
}
