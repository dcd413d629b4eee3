#include "widgets/overlay_dialog.h"

#include "core/overlay_host.h"
#include "widgets/window_layers.h"

#include <QApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace
{

QWidget *hostFor(QWidget *context)
{
    if (QWidget *host = OverlayHost::widget()) return host;
    return context ? context->window() : nullptr;
}

} // namespace

OverlayDialog::OverlayDialog(QWidget *context) : QDialog(hostFor(context))
{
    // A child of the window rather than a window of its own (QDialog makes itself a window).
    setWindowFlags(Qt::Widget);
    setAttribute(Qt::WA_DeleteOnClose);
    m_previousFocus = QApplication::focusWidget();
    if (parentWidget()) setGeometry(parentWidget()->rect());
    // The whole application: Escape counts wherever the focus is in the window.
    qApp->installEventFilter(this);
    // A question about a page or sheet that is gone has no one left to answer to. Queued: the
    // context's own connections to the dialog are gone by then.
    if (context && context != parentWidget())
        connect(context, &QObject::destroyed, this, &QDialog::reject, Qt::QueuedConnection);

    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("overlayDialogCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(
        QStringLiteral("QWidget#overlayDialogCard { background: white; border-radius: 4px; }"));
    m_cardLayout = new QVBoxLayout(m_card);
    m_cardLayout->setContentsMargins(24, 20, 24, 12);
    m_cardLayout->setSpacing(16);

    auto *centre = new QGridLayout(this);
    centre->addWidget(m_card, 0, 0, Qt::AlignCenter);
}

OverlayDialog::~OverlayDialog()
{
    qApp->removeEventFilter(this);
}

void OverlayDialog::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(0x8A000000));
}

void OverlayDialog::mousePressEvent(QMouseEvent *event)
{
    if (m_closesOnBarrierClick && !m_card->geometry().contains(event->position().toPoint())) reject();
}

void OverlayDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (parentWidget()) setGeometry(parentWidget()->rect());
    if (!m_card->focusWidget()) setFocus();
}

void OverlayDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    WindowLayers::returnFocus(m_previousFocus);
}

bool OverlayDialog::focusNextPrevChild(bool next)
{
    // Hiding moves the focus out of the dialog the ordinary way.
    if (!isVisible()) return QDialog::focusNextPrevChild(next);
    WindowLayers::moveFocusWithin(m_card, next);
    return true;
}

bool OverlayDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (WindowLayers::isEscapeFor(this, watched, event)) {
        reject();
        return true;
    }
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QDialog::eventFilter(watched, event);
}
