/*
 * Drives the item provider against a fake server and checks what it sends, what it keeps and what
 * the user is told. Loads replace the provider's list, changes send a request and then reload that
 * list, and drop-downs and generated codes are returned to the caller instead. Failures leave the
 * list as it was and show a toast, and the loading overlay has to be gone afterwards. The provider
 * is fetched from the shared registry, and its reloads may still be running when a change has
 * returned, so tests wait for its signal before counting requests.
 */
#include "item_samples.h"
#include "support/app_fixture.h"
#include "support/run_task.h"

#include "provider/item_provider.h"
#include "provider/providers.h"
#include "provider/utility_provider.h"

#include <QSignalSpy>

using itemsamples::itemJson;
using itemsamples::listOf;
using testsupport::runTask;
using Reply = FakeServer::Reply;

namespace
{

class ItemProviderTest : public AppFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before a session is stored in it; the load test expects that
        // session's token in the Authorization header.
        AppFixture::SetUp();
        storeSession();
    }

    static ItemProvider &items() { return Providers::get<ItemProvider>(); }
    static bool loading() { return Providers::get<UtilityProvider>().isLoading(); }

    BarangModel sample() const { return BarangModel::fromJson(itemJson()); }
};

TEST_F(ItemProviderTest, LoadReplacesTheListAlsoWithAnEmptyReplyAndNotifies)
{
    QSignalSpy changed(&items(), &ItemProvider::changed);
    // Queued replies are used up in order: the first load gets two items, the second an empty
    // array.
    server->enqueue("GET", "/api/v1/item",
                    Reply::json(200, listOf({itemJson("a", "001"), itemJson("b", "002")})));
    server->enqueue("GET", "/api/v1/item", Reply::json(200, nlohmann::json::array()));

    runTask(items().getAllData());
    ASSERT_EQ(items().list().size(), 2u);
    EXPECT_EQ(items().list()[1].kodeBarang, "002");
    EXPECT_EQ(server->requestsTo("GET", "/api/v1/item")[0].header("Authorization"), "Bearer token-1");

    runTask(items().getAllData());
    EXPECT_TRUE(items().list().empty());
    // One signal for each load, the one that emptied the list included.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(loading());
    EXPECT_TRUE(items().cartPromo().empty());
    EXPECT_TRUE(items().cartHadiah().empty());
}

TEST_F(ItemProviderTest, AFailedOrUnreadableLoadKeepsTheListAndClearsTheOverlay)
{
    // A good load first, so that there is a list to lose: one item with code 00125.
    server->enqueue("GET", "/api/v1/item", Reply::json(200, listOf({itemJson()})));
    runTask(items().getAllData());

    auto broken = itemJson("b", "002");
    // A price sent as text instead of a number makes this item unreadable.
    broken["harga_jual"] = "10000";
    const struct {
        Reply reply;
        // In order: a readable item followed by a broken one, a success status other than 200, an
        // object in place of the array, an array cut off before its closing bracket, and a server
        // error with its own message. The items in these replies carry other codes than 00125, so
        // even a partly adopted list would show.
        QString toast;
    } cases[] = {
        {Reply::json(200, listOf({itemJson("a", "001"), broken})), "Something Wrong While Deleting Item"},
        {Reply::json(202, listOf({itemJson("a", "001")})), "Something Wrong While Deleting Item"},
        {Reply::json(200, {{"item", itemJson("a", "001")}}), "Something Wrong While Deleting Item"},
        {Reply::text(200, "[" + itemJson("a", "001").dump()), "Something Wrong While Deleting Item"},
        {Reply::json(500, {{"message", "Server Mati"}}), "[ 500 ]   Server Mati"},
    };
    for (const auto &c : cases) {
        server->enqueue("GET", "/api/v1/item", c.reply);
        runTask(items().getAllData());
        EXPECT_TRUE(waitForToast(c.toast)) << c.toast.toStdString();
        ASSERT_EQ(items().list().size(), 1u);
        EXPECT_EQ(items().list()[0].kodeBarang, "00125");
        EXPECT_FALSE(loading());
    }
}

TEST_F(ItemProviderTest, ChangesSendTheirBodiesThenReload)
{
    server->on("POST", "/api/v1/item", Reply::json(201, {{"message", "ok"}}));
    server->on("PUT", "/api/v1/item/i1", Reply::json(200, {{"message", "ok"}}));
    server->on("DELETE", "/api/v1/item/i1", Reply::json(200, {{"message", "ok"}}));
    server->on("GET", "/api/v1/item", Reply::json(200, listOf({itemJson()})));

    // The spy has to exist before the first change, or its signals would be missing from the count
    // of six.
    QSignalSpy changed(&items(), &ItemProvider::changed);
    EXPECT_TRUE(runTask(items().addItem(sample())));
    EXPECT_TRUE(runTask(items().editItem(sample())));
    EXPECT_TRUE(runTask(items().deleteItem("i1")));
    // Each change notifies, and so does each of the three reloads when its list is in.
    ASSERT_TRUE(waitFor([&] { return changed.count() == 6; }));
    // The add, the edit and the delete each cause one reload.
    EXPECT_EQ(server->requestsTo("GET", "/api/v1/item").size(), 3u);
    EXPECT_FALSE(loading());

    const auto requests = server->requests();
    std::vector<std::string> calls;
    // Reloads run beside the changes and may fall anywhere between them, so the GETs are left out
    // and only the order of the changes is compared.
    for (const auto &request : requests)
        if (request.method != "GET")
            calls.push_back(request.method + " " + request.path + " " + request.body);
    // An edit sends neither the id, which is in the path, nor kode_barang, nor the supplier,
    // category and unit names. The discount percentage, 10 in the sample, goes out as 10.0 because
    // the text is compared exactly as written.
    const std::string edit =
        R"({"barcode":"89910000125","nama_barang":"SABUN MANDI","kode_sub_kategori":"SUB01",)"
        R"("kode_supplier":"SUP01","harga_beli":8000,"qty":12,"harga_jual":10000,)"
        R"("disc_jual":10.0,"disc_rp":1000,"harga_disc":9000,"kode_satuan":"PCS","gambar":"-"})";
    // An add has the same body with kode_barang in front; substr(1) drops the opening brace that
    // this key now follows.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "POST /api/v1/item {\"kode_barang\":\"00125\"," + edit.substr(1),
                         "PUT /api/v1/item/i1 " + edit,
                         "DELETE /api/v1/item/i1 ",
                     }));
}

TEST_F(ItemProviderTest, FailedChangesAnswerFalseWithTheirMessageAndNoOverlay)
{
    // Add and edit each get the other's success status here: an add counts as done with 201 and an
    // edit with 200, so both must fail.
    server->on("POST", "/api/v1/item", Reply::json(200, {{"message", "ok"}}));
    server->on("PUT", "/api/v1/item/i1", Reply::json(201, {{"message", "ok"}}));
    server->on("DELETE", "/api/v1/item/i1", Reply::json(400, {{"message", "Barang Dipakai"}}));

    EXPECT_FALSE(runTask(items().addItem(sample())));
    EXPECT_TRUE(waitForToast("Something Wrong While Adding Data"));
    EXPECT_FALSE(runTask(items().editItem(sample())));
    EXPECT_TRUE(waitForToast("Something Wrong While Editting Data"));
    EXPECT_FALSE(runTask(items().deleteItem("i1")));
    EXPECT_TRUE(waitForToast("[ 400 ]   Barang Dipakai"));
    EXPECT_FALSE(loading());
    // A refused change does not reload the list.
    EXPECT_TRUE(server->requestsTo("GET", "/api/v1/item").empty());
}

TEST_F(ItemProviderTest, AnIdCannotReachAnotherAddress)
{
    // Left unencoded, the question mark in this id would start a query and the dot segments could
    // lead to a different path.
    server->on("DELETE", "/api/v1/item/a/../b?x", Reply::json(200, nlohmann::json::object()));
    server->on("GET", "/api/v1/item", Reply::json(200, nlohmann::json::array()));
    QSignalSpy changed(&items(), &ItemProvider::changed);
    EXPECT_TRUE(runTask(items().deleteItem("a/../b?x")));
    // One signal for the delete and one for the reload after it.
    ASSERT_TRUE(waitFor([&] { return changed.count() == 2; }));
    const auto requests = server->requestsTo("DELETE", "/api/v1/item/a/../b?x");
    ASSERT_EQ(requests.size(), 1u) << "sent percent-encoded as one path segment";
    EXPECT_EQ(requests[0].query, "");
}

TEST_F(ItemProviderTest, GeneratedCodeIsTheWholeBodyOrADash)
{
    // An empty body with status 200 gives the dash without a message. A JSON object is refused
    // although its status is 200, and the right text is refused when it comes with 201.
    const struct {
        Reply reply;
        QString code;
        QString toast;
    } cases[] = {
        {Reply::text(200, "00125"), "00125", ""},
        {Reply::text(200, ""), "-", ""},
        {Reply::json(200, {{"code", "00125"}}), "-", "Something Wrong While Get Code Item"},
        {Reply::text(201, "00125"), "-", "Something Wrong While Get Code Item"},
        {Reply::json(500, {{"message", "Gagal"}}), "-", "[ 500 ]   Gagal"},
    };
    for (const auto &c : cases) {
        server->enqueue("GET", "/api/v1/item/generate-code", c.reply);
        EXPECT_EQ(runTask(items().generateCode()), c.code);
        if (!c.toast.isEmpty()) {
            EXPECT_TRUE(waitForToast(c.toast)) << c.toast.toStdString();
        }
        EXPECT_FALSE(loading());
    }
}

TEST_F(ItemProviderTest, DropdownsReadTheirListsAndFailToAnEmptyListWithOneToast)
{
    server->on("GET", "/api/v1/item", Reply::json(200, listOf({itemJson("a", "001")})));
    server->on("GET", "/api/v1/item/hancur-barang", Reply::json(200, listOf({itemJson("h", "009")})));
    const auto all = runTask(items().getDropdown());
    const auto destroyed = runTask(items().getDropdownHancur());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].kodeBarang, "001");
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].kodeBarang, "009");
    EXPECT_TRUE(items().list().empty()) << "drop-downs leave the item list alone";

    // An item with nothing but an id cannot be read, and the caller gets an empty list rather than
    // an error.
    server->on("GET", "/api/v1/item/hancur-barang", Reply::json(200, listOf({{{"_id", "x"}}})));
    EXPECT_TRUE(runTask(items().getDropdownHancur()).empty());
    EXPECT_TRUE(waitForToast("Something Wrong While Get Item"));

    server->on("GET", "/api/v1/item", Reply::json(503, {{"message", "Sibuk"}}));
    EXPECT_TRUE(runTask(items().getDropdown()).empty());
    EXPECT_TRUE(waitForToast("[ 503 ]   Sibuk"));
    // Waiting only proves that the toast came; the count proves that it was not shown twice.
    EXPECT_EQ(toasts().count("[ 503 ]   Sibuk"), 1);
    EXPECT_FALSE(loading());
}

} // namespace
