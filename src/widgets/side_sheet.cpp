/*
 * Turns a side sheet into an awaitable call: right() puts a SideSheetOverlay on the host and waits
 * on a separate SideSheetResult, which close() reaches through the overlay's finish().
 */
#include "widgets/side_sheet.h"

#include "core/overlay_host.h"
#include "widgets/side_sheet_overlay.h"
#include "widgets/side_sheet_result.h"

#include <QCoroSignal>
#include <QWidget>

QCoro::Task<QString> SideSheet::right(QWidget *page, double width)
{
    QWidget *host = OverlayHost::widget();
    if (!host) {
        // The page is owned here from the start, so it is freed even when there is no host.
        delete page;
        co_return QString();
    }
    auto *result = new SideSheetResult;
    new SideSheetOverlay(host, page, width, result);
    const QString text = co_await qCoro(result, &SideSheetResult::finished);
    // Deferred, because the coroutine may be running inside this object's own signal.
    result->deleteLater();
    co_return text;
}

void SideSheet::close(QWidget *pageOrChild, const QString &result)
{
    for (QWidget *widget = pageOrChild; widget; widget = widget->parentWidget()) {
        if (auto *sheet = qobject_cast<SideSheetOverlay *>(widget)) {
            sheet->finish(result);
            return;
        }
    }
}

QList<QWidget *> SideSheet::openPages()
{
    QList<QWidget *> pages;
    if (QWidget *host = OverlayHost::widget())
        for (SideSheetOverlay *sheet :
             host->findChildren<SideSheetOverlay *>(QString(), Qt::FindDirectChildrenOnly))
            if (!sheet->isClosing() && sheet->page()) pages << sheet->page();
    return pages;
}
