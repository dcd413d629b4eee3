#include "transaction/transaksi_fixture.h"

#include "app/main_window.h"
#include "app/my_app.h"
#include "core/navigator.h"
#include "core/navigator_service.h"
#include "pages/base_screen.h"
#include "pages/lock_screen.h"
#include "provider/sidebar_provider.h"
#include "widgets/custom_button.h"
#include "widgets/password_field.h"

#include <QLabel>
#include <QToolButton>

namespace
{

// The page as the main window shows it, where the lock screen can replace it.
class TransaksiLockTest : public TransaksiFixture
{
protected:
    void SetUp() override
    {
        TransaksiFixture::SetUp();
        startLoggedIn();
    }
    // Opens the page through the menu's state holder, as choosing the menu entry does.
    void openThroughMenu(int slot)
    {
        Providers::get<SidebarProvider>().setSelected(slot == 8 ? "Transaksi" : "Data Supplier", slot);
        ASSERT_TRUE(waitFor([] { return !loading(); }));
    }
};

TEST_F(TransaksiLockTest, ALockScreenDuringSimpanKeepsTheEntrySoItIsBookedOnceAfterMasuk)
{
    openThroughMenu(8);
    TransaksiScreen *before = shownPage();
    ASSERT_TRUE(before);
    page = before;
    chooseKind(0);
    type(page->bonExtField(), "bon-1");
    addLine("8991001", "2");
    addLine("8991002", "1");

    server->enqueue("POST", "/api/v1/add_items", Reply::json(401, {{"message", "Unauthorized"}}));
    server->on("POST", "/api/auth/token", Reply::json(201, {{"access_token", "token-2"}}));
    before->saveButton()->click();
    ASSERT_TRUE(waitFor([] { return routes() == QStringList{NavigatorService::lockScreenRoute}; }));
    auto *lock = qobject_cast<LockScreen *>(NavigatorService::navigatorKey().currentPage());
    ASSERT_TRUE(lock);
    lock->passwordField()->lineEdit()->setFocus();
    QTest::keyClicks(lock->passwordField()->lineEdit(), "rahasia");
    QTest::keyClick(lock->passwordField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([] { return routes() == QStringList{NavigatorService::homeRoute} && shownPage(); }));
    ASSERT_TRUE(waitFor([] { return !loading(); }));

    // The page made after unlocking shows the same entry.
    TransaksiScreen *after = shownPage();
    EXPECT_FALSE(after->selector()->isVisible());
    EXPECT_EQ(after->kind(), &TransaksiKind::all()[0]);
    EXPECT_EQ(after->invoiceLabel()->text(), "No Transaksi : TS-0001");
    EXPECT_EQ(after->bonExtField()->text(), "BON-1");
    ASSERT_EQ(cart("ADD"), (QStringList{"8991001x2", "8991002x1"}));
    EXPECT_EQ(tableRow(*after, 1), (QStringList{"2", "8991002", "SIKAT GIGI", "1", "PCS", "1,000"}));

    after->saveButton()->click();
    ASSERT_TRUE(waitForToast("Tambah Stock Barang Berhasil"));
    const auto sent = posts("add_items");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].body, sent[0].body);
    EXPECT_EQ(sent[1].header("Authorization"), "Bearer token-2");
    ASSERT_TRUE(waitFor([&] { return opened.size() == 1; }));
    page = after;
    EXPECT_TRUE(cart().isEmpty());
    // Booked: the page stays on the kind with the next number.
    ASSERT_TRUE(waitFor([&] { return !loading() && !after->selector()->isVisible(); }));

    // Leaving through the menu and coming back starts at the selector; the kind's cart is kept.
    addLine("8991001", "1");
    openThroughMenu(0);
    openThroughMenu(8);
    ASSERT_TRUE(shownPage());
    page = shownPage();
    EXPECT_TRUE(page->selector()->isVisible());
    EXPECT_EQ(transactions().invoice(), "");
    chooseKind(0);
    EXPECT_EQ(cart(), QStringList{"8991001x1"});
    // The window is closed with a kind shown (TearDown): the page's destructor asks the navigator,
    // which is being destroyed with the window, which route is on top.
}

} // namespace
