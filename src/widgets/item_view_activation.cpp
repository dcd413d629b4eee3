/*
 * Turns a long press, a double-click or Enter on an item view into activated(), using event
 * filters instead of a subclass. Mouse events arrive at the viewport and keys at the view, so both
 * are watched. A press remembers its item and starts a timer, which movement, release or a
 * double-click stops.
 */
#include "widgets/item_view_activation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

ItemViewActivation::ItemViewActivation(QAbstractItemView *view)
    : QObject(view), m_viewport(view->viewport()), m_view(view)
{
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(longPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        // The persistent index follows its item if rows shift during the hold, and turns invalid
        // if the row is removed; then nothing fires.
        const QModelIndex index = m_pressed;
        m_pressed = QPersistentModelIndex();
        if (!index.isValid()) return;
        // Set before the signal, because a slot that opens a dialog may run its own event loop, in
        // which the release already arrives.
        m_swallowRelease = true;
        emit activated(index);
    });
    connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        m_longPress.stop();
        emit activated(index);
    });
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
}

bool ItemViewActivation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport) return viewportEvent(event);
    if (watched == m_view) return keyEvent(event);
    return false;
}

bool ItemViewActivation::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A release that never came must not make this press lose its own.
        m_swallowRelease = false;
        m_pressPosition = mouse->position().toPoint();
        // Other buttons store an invalid index, so they start no long press.
        m_pressed = mouse->button() == Qt::LeftButton ? m_view->indexAt(m_pressPosition) : QModelIndex();
        if (m_pressed.isValid()) m_longPress.start();
        return false;
    }
    case QEvent::MouseMove:
        // Small jitter is allowed: with a drag distance of 10, moving 6 across and 3 down keeps
        // the press, 6 and 4 ends it.
        if (m_longPress.isActive() &&
            (static_cast<QMouseEvent *>(event)->position().toPoint() - m_pressPosition).manhattanLength() >=
                QApplication::startDragDistance())
            m_longPress.stop();
        return false;
    case QEvent::MouseButtonRelease: {
        m_longPress.stop();
        const bool swallow = m_swallowRelease;
        m_swallowRelease = false;
        return swallow;
    }
    default:
        return false;
    }
}

bool ItemViewActivation::keyEvent(QEvent *event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    activateCurrent();
    // Keeps Enter from the view's own key handling.
    return true;
}

void ItemViewActivation::activateCurrent()
{
    QModelIndex index = m_view->currentIndex();
    // Nothing chosen yet (a page just opened, or a search just narrowed the rows): the first row,
    // so a scanned code followed by Enter opens the one item it found.
    if (!index.isValid() && m_view->model()) index = m_view->model()->index(0, 0);
    // Still invalid when the model is missing or empty, and then Enter does nothing.
    if (index.isValid()) emit activated(index);
}
