#include "widgets/window_layers.h"

#include "core/overlay_host.h"
#include "widgets/loading_overlay.h"
#include "widgets/overlay_dialog.h"
#include "widgets/side_sheet_overlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <utility>

namespace
{

// What hideAll() hid, bottom first.
QList<QPointer<QWidget>> g_hidden;

bool isSheetOrDialog(const QObject *object)
{
    return qobject_cast<const SideSheetOverlay *>(object) || qobject_cast<const OverlayDialog *>(object);
}

// The open sheets and dialogs over the host, shown or hidden, bottom first.
QList<QWidget *> sheetsAndDialogs()
{
    QList<QWidget *> layers;
    if (QWidget *host = OverlayHost::widget())
        for (QObject *child : host->children())
            if (isSheetOrDialog(child)) layers << static_cast<QWidget *>(child);
    return layers;
}

// The visible child of the host on top of the others among those that `isLayer`.
QWidget *topmost(bool (*isLayer)(const QObject *))
{
    QWidget *host = OverlayHost::widget();
    if (!host) return nullptr;
    const QObjectList &children = host->children();
    for (auto child = children.crbegin(); child != children.crend(); ++child)
        if (isLayer(*child) && static_cast<QWidget *>(*child)->isVisible())
            return static_cast<QWidget *>(*child);
    return nullptr;
}

// A drop-down menu is a window of its own: hiding or closing its sheet would leave it open.
void closePopups()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        if (!popup->close()) break;
}

bool takesTabFocus(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy() &&
           widget->isVisible() && widget->isEnabled();
}

bool contains(const QWidget *area, const QWidget *widget)
{
    return widget && (area == widget || area->isAncestorOf(widget));
}

} // namespace

QWidget *WindowLayers::top()
{
    return topmost([](const QObject *child) {
        return isSheetOrDialog(child) || qobject_cast<const LoadingOverlay *>(child);
    });
}

bool WindowLayers::isActive(const QWidget *widget)
{
    if (!widget || !widget->isVisible()) return false;
    // The loading overlay only passes by: the focus may wait under it.
    if (QWidget *layer = topmost(isSheetOrDialog)) return contains(layer, widget);
    return true; // a visible widget outside any layer lies on the shown page
}

bool WindowLayers::isEscapeFor(const QWidget *layer, const QObject *watched, const QEvent *event)
{
    if (event->type() != QEvent::KeyPress || static_cast<const QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return false;
    const auto *receiver = qobject_cast<const QWidget *>(watched);
    return receiver && receiver->window() == layer->window() && top() == layer;
}

void WindowLayers::moveFocusWithin(QWidget *area, bool next)
{
    QWidget *focus = QApplication::focusWidget();
    QWidget *start = contains(area, focus) ? focus : area;
    QWidget *candidate = start;
    do {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (candidate != area && contains(area, candidate) && takesTabFocus(candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (candidate != start);
}

void WindowLayers::returnFocus(QWidget *previous)
{
    if (isActive(previous)) {
        previous->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget *layer = topmost(isSheetOrDialog);
    if (!layer || contains(layer, QApplication::focusWidget())) return;
    // Where the focus was last inside the layer, else its first Tab stop, else the layer itself.
    if (QWidget *last = layer->focusWidget();
        last && contains(layer, last) && last->isVisible() && last->isEnabled())
        last->setFocus(Qt::OtherFocusReason);
    else
        moveFocusWithin(layer, true);
    if (!contains(layer, QApplication::focusWidget())) layer->setFocus(Qt::OtherFocusReason);
}

void WindowLayers::hideAll()
{
    closePopups();
    for (QWidget *layer : sheetsAndDialogs()) {
        if (!layer->isVisible()) continue;
        g_hidden << layer;
        layer->hide();
    }
}

void WindowLayers::showHidden()
{
    const QList<QPointer<QWidget>> hidden = std::exchange(g_hidden, {});
    if (hidden.isEmpty()) return;
    for (const QPointer<QWidget> &layer : hidden)
        if (layer) layer->show(); // in place: the stacking order is kept
    // Posted after the pages just made have claimed the focus for their first field; each layer
    // remembers the field it had.
    QTimer::singleShot(0, qApp, [] { returnFocus(nullptr); });
}

void WindowLayers::closeAll()
{
    g_hidden.clear();
    closePopups();
    for (QWidget *layer : sheetsAndDialogs()) {
        if (auto *sheet = qobject_cast<SideSheetOverlay *>(layer)) {
            sheet->finish(QString());
        } else {
            static_cast<OverlayDialog *>(layer)->reject();
            layer->deleteLater(); // also when it was hidden
        }
    }
}
