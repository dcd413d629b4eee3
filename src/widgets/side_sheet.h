#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

class QWidget;

// Pages that slide in from the right edge of the main window (OverlayHost) over a barrier of
// black at 40 %. Sheets may stack; the newest is on top.
//
//   // in a page coroutine (page guarded with QPointer after the co_await):
//   const QString result = co_await SideSheet::right(new AddSatuanSheet);
//   // inside the sheet page, when it is done:
//   SideSheet::close(this);              // or SideSheet::close(button, "saved")
class SideSheet
{
public:
    // Shows `page` (taking ownership) as a white panel `width` pixels wide and the window's
    // height, sliding in within 300 ms. Completes when the sheet closes, with the text given to
    // close(), or "" when the barrier was clicked (or Escape pressed, the window closed, or every
    // sheet closed for a new session: WindowLayers::closeAll).
    static QCoro::Task<QString> right(QWidget *page, double width = 600.0);

    // Closes the sheet that holds `pageOrChild` with `result`. Does nothing outside a sheet.
    static void close(QWidget *pageOrChild, const QString &result = {});

    // The pages of the open sheets, bottom first.
    static QList<QWidget *> openPages();
};
