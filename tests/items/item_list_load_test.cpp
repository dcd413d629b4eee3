// The item list in the main window: read once and then only revalidated, and a shop-size list
// loaded without the window's thread ever standing still.
#include "item_samples.h"
#include "master/master_page_fixture.h"

#include "app/main_window.h"
#include "core/navigator.h"
#include "core/navigator_service.h"
#include "pages/base_screen.h"
#include "pages/master/barang_screen.h"
#include "provider/providers.h"
#include "provider/utility_provider.h"
#include "widgets/record_table_view.h"
#include "widgets/search_field.h"

#include <QElapsedTimer>
#include <QTimer>
#include <ctime>

namespace
{

using Json = nlohmann::ordered_json;
using Reply = FakeServer::Reply;

const char *const itemListPath = "/api/v1/item";

// `count` items as the server writes them, appended as text piece by piece (a JSON tree of them,
// or texts joined with +, would take long in a debug build).
std::string shopItemList(int count)
{
    std::string body = "[";
    body.reserve(size_t(count) * 380 + 2);
    for (int i = 0; i < count; ++i) {
        const std::string code = std::to_string(100000 + i);
        body.append(i > 0 ? R"(,{"_id":"i)" : R"({"_id":"i)")
            .append(code)
            .append(R"(","kode_barang":")")
            .append(code)
            .append(R"(","barcode":"899)")
            .append(code)
            .append(R"(","nama_barang":"BARANG NOMOR )")
            .append(code)
            .append(
                R"(","kode_sub_kategori":"SUB01","kode_supplier":"SUP01","nama_supplier":"PT SUMBER",)"
                R"("nama_sub_kategori":"SABUN","nama_satuan":"PIECES","harga_beli":8000,"qty":12,)"
                R"("harga_jual":10000,"disc_jual":10,"disc_rp":1000,"harga_disc":9000,"kode_satuan":"PCS",)"
                R"("gambar":"-"})");
    }
    return body.append("]");
}

class ItemListLoadTest : public MasterPageFixture
{
protected:
    void SetUp() override
    {
        MasterPageFixture::SetUp();
        for (const char *path : {"/api/v1/suppliers", "/api/v1/unit", "/api/v1/category/sub-categories"})
            server->on("GET", path, Reply::json(200, Json::array()));
        ASSERT_TRUE(restartInActiveWindow());
    }

    // The home page, opened once: a second one would answer the page keys beside the first.
    BaseScreen *home()
    {
        if (!qobject_cast<BaseScreen *>(NavigatorService::navigatorKey().currentPage()))
            NavigatorService::navigatorKey().pushNamedAndRemoveUntil(NavigatorService::homeRoute);
        auto *screen = qobject_cast<BaseScreen *>(NavigatorService::navigatorKey().currentPage());
        EXPECT_TRUE(screen);
        EXPECT_TRUE(waitFor([] { return QApplication::focusWidget() != nullptr; }));
        return screen;
    }

    // Ctrl+4 from the home page, then the item page with `rows` rows and no overlay.
    BarangScreen *openItemPage(BaseScreen *home, int rows, int timeoutMs = 5000)
    {
        if (!home) return nullptr;
        if (!qobject_cast<BarangScreen *>(home->currentPage()))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_4, Qt::ControlModifier);
        BarangScreen *screen = nullptr;
        EXPECT_TRUE(waitFor(
            [&] {
                screen = qobject_cast<BarangScreen *>(home->currentPage());
                return screen && screen->table()->model()->rowCount() == rows &&
                       !Providers::get<UtilityProvider>().isLoading();
            },
            timeoutMs))
            << (screen ? screen->table()->model()->rowCount() : -1);
        return screen;
    }

    // Ctrl+3: the unit page in the item page's place.
    void leaveItemPage()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_3, Qt::ControlModifier);
        EXPECT_TRUE(waitFor([this] {
            BaseScreen *screen = home();
            return screen && screen->currentPage() && !qobject_cast<BarangScreen *>(screen->currentPage()) &&
                   QApplication::focusWidget() && !Providers::get<UtilityProvider>().isLoading();
        }));
    }
};

TEST_F(ItemListLoadTest, APageOpenedTwiceWithTheDataUnchangedFetchesTheListOnceAndRevalidatesIt)
{
    Reply items = Reply::json(200, itemsamples::listOf({itemsamples::itemJson("i1", "00125"),
                                                        itemsamples::itemJson("i2", "00126")}));
    items.etag = R"(W/"run-7")";
    server->on("GET", itemListPath, items);

    ASSERT_TRUE(openItemPage(home(), 2));
    leaveItemPage();
    BarangScreen *again = openItemPage(home(), 2);
    ASSERT_TRUE(again);
    ASSERT_TRUE(waitFor([&] {
        return server->requestsTo("GET", itemListPath).size() == 2 &&
               !Providers::get<UtilityProvider>().isLoading();
    }));
    EXPECT_EQ(again->table()->model()->index(1, 0).data().toString(), "00126");
    EXPECT_EQ(toasts(), QStringList()); // the 304 is an answer, not a failure

    const auto requests = server->requestsTo("GET", itemListPath);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("If-None-Match"), "");
    EXPECT_EQ(requests[1].header("If-None-Match"), R"(W/"run-7")");

    // Changed data: the tag no longer matches and the new list is read in full.
    items.body = itemsamples::listOf({itemsamples::itemJson("i3", "00127")}).dump();
    items.etag = R"(W/"run-8")";
    server->on("GET", itemListPath, items);
    leaveItemPage();
    BarangScreen *changed = openItemPage(home(), 1);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->table()->model()->index(0, 0).data().toString(), "00127");
    EXPECT_EQ(server->requestsTo("GET", itemListPath).back().header("If-None-Match"), R"(W/"run-7")");
}

// The window's thread ticks every 10 ms while the list is fetched, read and shown; between two
// ticks it may not have worked more than 100 ms. The work is counted in the thread's own CPU
// time: on a busy machine (the tests run beside builds) a gap in wall time may also be a wait for
// a core, which says nothing about the program; the longest wall-time gap is reported beside it.
// 300,000 items (about 110 MB of JSON) stand for a shop past any real size; loading them takes
// about 10 s in a debug build, and the wait is bounded by a minute for a sanitized one.
TEST_F(ItemListLoadTest, AShopSizeListLoadsWithoutStallingTheWindow)
{
    constexpr int count = 300000;
    server->on("GET", itemListPath, Reply::text(200, shopItemList(count), "application/json"));
    BaseScreen *screen = home();
    ASSERT_TRUE(screen);
    const auto threadCpuMs = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    };
    // The page itself is made at once; its list arrives and is read afterwards, all under the ticks.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_4, Qt::ControlModifier);
    QElapsedTimer clock;
    qint64 lastTick = 0;
    double lastCpu = threadCpuMs();
    qint64 longestGap = 0;
    double longestWork = 0;
    QTimer ticks;
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        const double cpu = threadCpuMs();
        longestGap = std::max(longestGap, now - lastTick);
        longestWork = std::max(longestWork, cpu - lastCpu);
        lastTick = now;
        lastCpu = cpu;
    });
    clock.start();
    ticks.start();
    BarangScreen *page = openItemPage(screen, count, 60000);
    ticks.stop();
    ASSERT_TRUE(page);
    EXPECT_LE(longestWork, 100.0) << "longest gap " << longestGap << " ms; loaded in " << clock.elapsed()
                                  << " ms";
    RecordProperty("longestWorkMs", int(longestWork));
    RecordProperty("longestGapMs", int(longestGap));
    // Searching the list still answers.
    QTest::keyClicks(page->searchField()->lineEdit(), "nomor 299999");
    EXPECT_TRUE(waitFor([&] { return page->table()->model()->rowCount() == 1; }));
}

} // namespace
