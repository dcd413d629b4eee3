#pragma once

#include <QModelIndex>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QTimer>

class QAbstractItemView;

// Gives an item view the activation its pages expect: a long press (press and hold without
// moving), a double-click, or Enter emits activated() with that item; Enter takes the current
// item, or the first one when there is none.
// After a long press the release that ends it is swallowed, so it does not also click.
//
//   auto *activation = new ItemViewActivation(view);   // owned by the view
//   connect(activation, &ItemViewActivation::activated, page, &Page::openSheet);
class ItemViewActivation : public QObject
{
    Q_OBJECT
public:
    static constexpr int longPressMs = 500;

    explicit ItemViewActivation(QAbstractItemView *view);

    // What Enter does: activates the current item, or the first one when none is current.
    void activateCurrent();
    // A press is being held on an item: a long press fires unless it is released or moves first.
    bool longPressPending() const { return m_longPress.isActive(); }

signals:
    void activated(const QModelIndex &index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool viewportEvent(QEvent *event);
    bool keyEvent(QEvent *event);

    // Kept apart from the view: events still arrive while the view is being destroyed, when its
    // scroll-area part may no longer be asked for anything.
    QObject *m_viewport = nullptr;
    QAbstractItemView *m_view;
    QTimer m_longPress;
    QPoint m_pressPosition;
    QPersistentModelIndex m_pressed;
    bool m_swallowRelease = false;
};
