#pragma once

class QEvent;
class QObject;
class QWidget;

// The side sheets, in-window dialogs and the loading overlay drawn over the overlay host, seen as
// one stack above the route page, the newest on top. Only the top one is where the user works:
// Escape anywhere in the window closes it, Tab stays inside it, and the focus is given back only
// inside it.
//
// While the window is locked the sheets and dialogs are hidden with what was typed into them
// (hideAll) and shown again afterwards (showHidden); a new session starts without them (closeAll).
class WindowLayers
{
public:
    // The visible sheet, dialog or loading overlay on top of the host; nullptr when none is open.
    static QWidget *top();
    // True when `widget` is visible where the user works: inside the top sheet or dialog while one
    // is open, anywhere outside them otherwise.
    static bool isActive(const QWidget *widget);
    // True for an Escape key press anywhere in `layer`'s window while `layer` is top().
    static bool isEscapeFor(const QWidget *layer, const QObject *watched, const QEvent *event);

    // Moves the focus to the next (or previous) widget inside `area` that takes Tab focus,
    // wrapping around at its ends.
    static void moveFocusWithin(QWidget *area, bool next);
    // Gives the focus back to `previous` when it is active; otherwise keeps the focus inside the
    // top sheet or dialog (on the field it had last), so it never rests on the page behind it.
    static void returnFocus(QWidget *previous);

    // Hides every sheet and dialog, keeping them and their input, and closes open drop-down menus.
    static void hideAll();
    // Shows again what hideAll() hid, with the focus where it was.
    static void showHidden();
    // Closes every sheet, dialog and drop-down menu for good, the hidden ones included.
    static void closeAll();
};
