#pragma once

#include "support/app_fixture.h"

#include "app/main_window.h"
#include "core/navigator.h"
#include "core/navigator_service.h"
#include "pages/base_screen.h"
#include "pages/ringkasan/ringkasan_screen.h"
#include "provider/providers.h"
#include "provider/utility_provider.h"
#include "widgets/bar_chart.h"
#include "widgets/summary_tile.h"

#include <QPointer>
#include <QTest>

// The summary page as a user reaches it: the program started on a stored session, then Ctrl+R in
// the main window.
class RingkasanFixture : public AppFixture
{
protected:
    using Tile = RingkasanScreen::Tile;

    static QStringList routes() { return NavigatorService::navigatorKey().routes(); }
    static BaseScreen *home()
    {
        return qobject_cast<BaseScreen *>(NavigatorService::navigatorKey().currentPage());
    }
    template <class Page> static Page *shown()
    {
        return home() ? qobject_cast<Page *>(home()->currentPage()) : nullptr;
    }
    static bool loading() { return Providers::get<UtilityProvider>().isLoading(); }

    void startLoggedIn()
    {
        ASSERT_TRUE(restartInActiveWindow());
        ASSERT_TRUE(waitFor([] { return routes() == QStringList{"/", "/home"} && !loading(); }));
    }

    // Ctrl+R wherever the focus is; the fresh page, not waiting for its figures.
    RingkasanScreen *pressCtrlR()
    {
        const QPointer<RingkasanScreen> before = shown<RingkasanScreen>();
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_R, Qt::ControlModifier);
        EXPECT_TRUE(waitFor([&] { return shown<RingkasanScreen>() && shown<RingkasanScreen>() != before; }));
        return shown<RingkasanScreen>();
    }

    // Ctrl+R, then every part has its figures or failure.
    RingkasanScreen *openLoaded(int timeoutMs = 20000)
    {
        RingkasanScreen *page = pressCtrlR();
        if (!page) return nullptr;
        EXPECT_TRUE(waitFor([page] { return page->isLoaded(); }, timeoutMs));
        return page;
    }
};
