/*
 * Exercises the application shell as a user meets it: window limits, screen scaling, routes, the
 * loading overlay and toasts. The fixture tests change shared state through static accessors such
 * as Providers, NavigatorService and Toast, then inspect the widgets found under window(). Effects
 * due at once are checked directly, while those that need the event loop are awaited with waitFor.
 * The tests at the end run without the fixture and cover the text of request states and the choice
 * of server address.
 */
#include "support/app_fixture.h"

#include "app/main_window.h"
#include "core/navigator.h"
#include "core/navigator_service.h"
#include "domain/services/toast.h"
#include "platform/screen_util.h"
#include "platform/server_settings.h"
#include "provider/providers.h"
#include "provider/utility_provider.h"
#include "utility/request_state.h"
#include "widgets/loading_overlay.h"
#include "widgets/toast_card.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace
{

class AppTest : public AppFixture
{
};

TEST_F(AppTest, WindowOpensAt1366x720WithTitleAndRefusesToShrink)
{
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Backoffice P.O.S"));
    EXPECT_EQ(window().size(), QSize(1366, 720));
    EXPECT_EQ(window().minimumSize(), QSize(1366, 720));
    window().resize(800, 500);
    // Delivers any pending resize before the size is read, so the checks below see the settled
    // window.
    QApplication::processEvents();
    EXPECT_GE(window().width(), 1366);
    EXPECT_GE(window().height(), 720);
}

TEST_F(AppTest, ScreenUnitsFollowTheDesignCanvas)
{
    ScreenUtil::setWindowSize(QSize(1380, 720));
    // A width of 1380 giving 2.0 per unit implies a canvas 690 units wide; h(36) being a tenth of
    // 720 implies one 360 units tall.
    EXPECT_DOUBLE_EQ(ScreenUtil::w(1), 2.0);
    EXPECT_DOUBLE_EQ(ScreenUtil::h(36), 720.0 / 10);
    ScreenUtil::setWindowSize(QSize(1380, 600));
    EXPECT_DOUBLE_EQ(ScreenUtil::h(360), 700.0); // height counts at least 700
    // The radius unit takes the smaller scale: 2.0 across against 700 / 360, about 1.94, down.
    // Text size follows the width alone, so sp(3) is 6.0 and not 5.83.
    EXPECT_DOUBLE_EQ(ScreenUtil::r(1), std::min(2.0, 700.0 / 360));
    EXPECT_DOUBLE_EQ(ScreenUtil::sp(3), 6.0);
}

TEST_F(AppTest, StateHoldersAreCreatedOnce)
{
    // Compares addresses, so a second holder with equal contents would still fail.
    EXPECT_EQ(&Providers::get<UtilityProvider>(), &Providers::get<UtilityProvider>());
}

TEST_F(AppTest, StartsOnTheLoginRouteAndNavigates)
{
    Navigator &navigator = NavigatorService::navigatorKey();
    EXPECT_EQ(navigator.routes(), QStringList{"/"});
    navigator.pushNamed("/home");
    EXPECT_EQ(navigator.routes(), (QStringList{"/", "/home"}));
    navigator.pushReplacementNamed("/lockscreen");
    EXPECT_EQ(navigator.routes(), (QStringList{"/", "/lockscreen"}));
    navigator.pushNamed("/home");
    // Without a further argument this clears the whole stack, including the "/" already at the
    // bottom, which is why one route remains and not two.
    navigator.pushNamedAndRemoveUntil("/");
    EXPECT_EQ(navigator.routes(), QStringList{"/"});
    EXPECT_EQ(navigator.count(), 1);
    EXPECT_EQ(navigator.currentPage()->objectName(), QStringLiteral("route:/"));
}

TEST_F(AppTest, TwoStartsAndOneStopLeaveNoOverlay)
{
    UtilityProvider &utility = Providers::get<UtilityProvider>();
    // Loading is a state and not a counter: the second start adds no overlay, and a single stop
    // ends both.
    utility.startLoading();
    utility.startLoading();
    EXPECT_TRUE(utility.isLoading());
    // Counts visible overlays only, because a stopped one may remain a hidden child of the window
    // until it is deleted.
    const auto shownOverlays = [&] {
        int shown = 0;
        for (const LoadingOverlay *overlay : window().findChildren<LoadingOverlay *>())
            shown += overlay->isVisible() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(shownOverlays(), 1);
    utility.stopLoading();
    EXPECT_FALSE(utility.isLoading());
    EXPECT_EQ(shownOverlays(), 0);
    EXPECT_TRUE(waitFor([&] { return window().findChildren<LoadingOverlay *>().isEmpty(); }));
}

TEST_F(AppTest, TheOverlayKeepsKeysAndClicksFromThePage)
{
    auto *field = new QLineEdit(NavigatorService::navigatorKey().currentPage());
    field->show();
    // Keys reach the focused field of the active window, as they do a person's typing.
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    field->setFocus();
    // The field must hold the focus before loading starts, or its staying empty would prove
    // nothing about the overlay.
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == field; }));
    UtilityProvider &utility = Providers::get<UtilityProvider>();
    utility.startLoading();
    // Keys go to whichever widget has the focus now, as real typing does, and not to the field by
    // name.
    QTest::keyClicks(QApplication::focusWidget(), "12345");
    EXPECT_EQ(field->text(), QString());
    const QWidget *atCentre = window().childAt(field->geometry().center());
    EXPECT_TRUE(qobject_cast<const LoadingOverlay *>(atCentre));
    utility.stopLoading();
    // What was typed under it is typed again once it is gone, before what comes after.
    QTest::keyClicks(QApplication::focusWidget(), "9");
    // The order matters: the five held keys come first and the later "9" last.
    EXPECT_TRUE(waitFor([&] { return field->text() == QStringLiteral("123459"); }))
        << field->text().toStdString();
}

TEST_F(AppTest, ToastsStackNearTheTopInTheirColoursAndVanishAfterTwoSeconds)
{
    Toast::success("Berhasil");
    // The markup must appear literally, hence the plain text format checked below.
    Toast::error("Gagal <b>x</b>");
    const auto cards = window().findChildren<ToastCard *>();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(Toast::visibleTexts(), (QStringList{"Berhasil", "Gagal <b>x</b>"}));
    EXPECT_EQ(cards[0]->textFormat(), Qt::PlainText);
    EXPECT_TRUE(cards[0]->styleSheet().contains("#04c35c"));
    EXPECT_TRUE(cards[1]->styleSheet().contains("#fe6862"));
    EXPECT_LT(cards[0]->y(), cards[1]->y());
    EXPECT_LT(cards[0]->y(), 100);
    EXPECT_TRUE(waitFor([] { return Toast::visibleTexts().isEmpty(); }, 4000));
}

TEST_F(AppTest, AToastCanBeSwipedAway)
{
    Toast::error("Geser");
    ToastCard *card = window().findChild<ToastCard *>();
    ASSERT_TRUE(card);
    QTest::mousePress(card, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(card, QPoint(150, 10));
    QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(150, 10));
    // Half a second is well below the toast's normal life of two seconds, so expiry cannot explain
    // its disappearance.
    EXPECT_TRUE(waitFor([] { return Toast::visibleTexts().isEmpty(); }, 500));
}

TEST(RequestStateTest, TextForm)
{
    EXPECT_EQ(toString(RequestState::empty), "RequestState.empty");
    EXPECT_EQ(toString(RequestState::loading), "RequestState.loading");
    EXPECT_EQ(toString(RequestState::loaded), "RequestState.loaded");
    EXPECT_EQ(toString(RequestState::error), "RequestState.error");
}

TEST(ServerSettingsTest, ChoosesArgumentThenEnvironmentThenDefaultAndAddsTheSlash)
{
    // The variable belongs to the whole process; a value inherited from the shell would otherwise
    // hide the default.
    qunsetenv("BACKOFFICE_SERVER_URL");
    EXPECT_EQ(ServerSettings::resolve({"backoffice"}).baseUrl, "http://127.0.0.1:8080/");
    qputenv("BACKOFFICE_SERVER_URL", "http://10.0.0.5:3000");
    EXPECT_EQ(ServerSettings::resolve({"backoffice"}).baseUrl, "http://10.0.0.5:3000/");
    // The environment variable is still set here, which shows that the argument wins. The path is
    // kept and gets its closing slash.
    EXPECT_EQ(ServerSettings::resolve({"backoffice", "--server", "https://pos.toko.id/base"}).baseUrl,
              "https://pos.toko.id/base/");
    // The form with an equals sign is accepted too, and a slash already present is not doubled.
    EXPECT_EQ(ServerSettings::resolve({"backoffice", "--server=http://h:1/"}).baseUrl, "http://h:1/");
    qunsetenv("BACKOFFICE_SERVER_URL");
}

TEST(ServerSettingsTest, RejectsValuesThatAreNotHttpUrls)
{
    for (const char *bad : {"ftp://h/", "localhost:8080", "", "http://", "file:///etc/passwd"}) {
        const auto resolution = ServerSettings::resolve({"backoffice", "--server", bad});
        EXPECT_FALSE(resolution.error.isEmpty()) << bad;
        EXPECT_TRUE(resolution.baseUrl.isEmpty()) << bad;
    }
}

} // namespace
