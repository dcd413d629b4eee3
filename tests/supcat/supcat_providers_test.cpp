/*
 * Runs the category and supplier providers inside the whole program against the fake server and
 * checks what a load leaves behind: the provider's list, its change signal, the toast and the
 * loading flag. A test scripts replies by method and path, runs a provider call to its end with
 * runTask, then reads the provider. Scripting a path again replaces its standing reply, so the
 * order of scripting and loading matters.
 */
#include "support/app_fixture.h"
#include "support/run_task.h"

#include "provider/category_provider.h"
#include "provider/providers.h"
#include "provider/supplier_provider.h"

#include <QSignalSpy>

using testsupport::runTask;

namespace
{

using Json = nlohmann::ordered_json;

Json providerNode(const std::string &code, bool active, Json children = Json::array())
{
    return {{"status", active}, {"kode_kategori", code}, {"nama_kategori", code}, {"sub_kategori", children}};
}

QStringList codes(const std::vector<KategoriModel> &nodes)
{
    QStringList out;
    for (const auto &n : nodes)
        out << n.kodeKategori;
    return out;
}

class SupcatProviderTest : public AppFixture
{
protected:
    // The base runs first because it clears the session store and would wipe a session stored
    // earlier. The program has therefore already started without a session.
    void SetUp() override
    {
        AppFixture::SetUp();
        storeSession();
    }
    static UtilityProvider &utility() { return Providers::get<UtilityProvider>(); }
};

TEST_F(SupcatProviderTest, CategoryListsFilterOnlyTheNodesOfTheReply)
{
    // A and C are active, B is not, and A1 is an inactive child of A. The three paths share this
    // reply, so differences between the results come from the provider.
    const Json reply = Json::array({providerNode("A", true, {providerNode("A1", false)}),
                                    providerNode("B", false), providerNode("C", true)});
    for (const char *path :
         {"/api/v1/category", "/api/v1/category/sub-categories", "/api/v1/category/all-category"})
        server->on("GET", path, FakeServer::Reply::json(200, reply));
    CategoryProvider &categories = Providers::get<CategoryProvider>();
    QSignalSpy changed(&categories, &MasterDataNotifier::changed);

    runTask(categories.getAllData());
    EXPECT_EQ(codes(categories.list()), QStringList({"A", "C"}));
    ASSERT_EQ(categories.list()[0].subKategori.size(), 1u); // children are the tree's business
    runTask(categories.getAllSubData());
    EXPECT_EQ(codes(categories.subList()), QStringList({"A", "B", "C"}));
    EXPECT_EQ(changed.count(), 2);

    // getDropdown() asks the same endpoint as getAllSubData() but drops the inactive B, which
    // subList() keeps.
    EXPECT_EQ(codes(runTask(categories.getDropdown())), QStringList({"A", "C"}));
    EXPECT_EQ(codes(runTask(categories.getDropdownAll())), QStringList({"A", "C"}));
    EXPECT_EQ(server->requestsTo("GET", "/api/v1/category/sub-categories").size(), 2u);
    EXPECT_EQ(server->requestsTo("GET", "/api/v1/category/all-category").size(), 1u);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(utility().isLoading());
}

TEST_F(SupcatProviderTest, FailedLoadsKeepTheListsAndDropDownsComeBackEmpty)
{
    CategoryProvider &categories = Providers::get<CategoryProvider>();
    server->on("GET", "/api/v1/category",
               FakeServer::Reply::json(200, Json::array({providerNode("A", true)})));
    runTask(categories.getAllData());

    // Status 200, but the entry has no sub_kategori: the load fails on content, and "A" from the
    // first load must survive.
    server->on("GET", "/api/v1/category", FakeServer::Reply::text(200, R"([{"kode_kategori":"X"}])"));
    server->on("GET", "/api/v1/category/sub-categories",
               FakeServer::Reply::json(500, {{"message", "Rusak"}}));
    server->on("GET", "/api/v1/category/all-category", FakeServer::Reply::json(200, Json::array()));
    runTask(categories.getAllData());
    EXPECT_TRUE(waitForToast("Something Wrong While Getting Category"));
    EXPECT_EQ(codes(categories.list()), QStringList({"A"}));
    EXPECT_TRUE(runTask(categories.getDropdown()).empty());
    EXPECT_TRUE(waitForToast("[ 500 ]   Rusak"));
    // Empty because the server answered an empty array, whereas getDropdown() above turned a 500
    // into an empty result.
    EXPECT_TRUE(runTask(categories.getDropdownAll()).empty());
    EXPECT_FALSE(utility().isLoading());
}

// One top-level category "D" with a single chain of sub-categories, `levels` deep in all.
std::string chain(int levels)
{
    // Two flat halves are joined, so depth costs no recursion: chain(2) gives D1 holding D2, whose
    // own sub_kategori is empty, then two closers.
    std::string open, close;
    for (int level = 1; level <= levels; ++level) {
        open += R"({"status":true,"kode_kategori":"D)" + std::to_string(level) + R"(","sub_kategori":[)";
        close += "]}";
    }
    return "[" + open + close + "]";
}

TEST_F(SupcatProviderTest, ATreeDeeperThanSixtyFourLevelsIsUnreadableAndKeepsTheList)
{
    CategoryProvider &categories = Providers::get<CategoryProvider>();
    server->on("GET", "/api/v1/category", FakeServer::Reply::text(200, chain(64), "application/json"));
    runTask(categories.getAllData());
    ASSERT_EQ(codes(categories.list()), QStringList({"D1"}));
    // Starts at D1 and steps down 63 times to D64; at() throws if a level is absent, so a cut-off
    // tree fails here.
    const KategoriModel *deepest = &categories.list()[0];
    for (int level = 2; level <= 64; ++level)
        deepest = &deepest->subKategori.at(0);
    EXPECT_EQ(deepest->kodeKategori, "D64");

    // 65 is the first depth past the limit; 30000 is deep enough that recursing once per level
    // could exhaust the stack.
    for (const int levels : {65, 30000}) {
        SCOPED_TRACE(levels);
        server->on("GET", "/api/v1/category",
                   FakeServer::Reply::text(200, chain(levels), "application/json"));
        runTask(categories.getAllData());
        EXPECT_TRUE(waitForToast("Something Wrong While Getting Category"));
        EXPECT_EQ(codes(categories.list()), QStringList({"D1"}));
        EXPECT_FALSE(utility().isLoading());
    }
}

TEST_F(SupcatProviderTest, AnEmptySupplierAnswerEmptiesTheListAndNotifies)
{
    const Json supplier = {{"_id", "1"},           {"kode_supplier", "S1"},
                           {"nama_supplier", "A"}, {"contact_person", ""},
                           {"handphone", ""},      {"alamat_1", ""},
                           {"alamat_2", ""},       {"kota", ""},
                           {"telepon", ""},        {"fax", ""},
                           {"email", ""}};
    // The queued reply serves one request and goes before the standing one, so the first load sees
    // S1 and later requests, the drop-down's included, see an empty array.
    server->enqueue("GET", "/api/v1/suppliers", FakeServer::Reply::json(200, Json::array({supplier})));
    server->on("GET", "/api/v1/suppliers", FakeServer::Reply::json(200, Json::array()));
    SupplierProvider &suppliers = Providers::get<SupplierProvider>();
    QSignalSpy changed(&suppliers, &MasterDataNotifier::changed);

    runTask(suppliers.getAllData());
    ASSERT_EQ(suppliers.list().size(), 1u);
    EXPECT_EQ(runTask(suppliers.getDropdown()).size(), 0u);
    EXPECT_EQ(suppliers.list().size(), 1u); // a drop-down leaves the list alone
    runTask(suppliers.getAllData());
    EXPECT_TRUE(suppliers.list().empty());
    // One signal per getAllData(), the emptying one included; the drop-down adds none.
    EXPECT_EQ(changed.count(), 2);
}

} // namespace
