/*
 * Loads the unit list from a server that misbehaves in one way after another and checks that every
 * load ends, tells the user and leaves the shown data alone. An ordinary fake server first fills
 * the page with two units; then the base address is switched to a HostileServer, whose script is
 * changed before each load. The page stays open throughout, so damage done by one mode would also
 * show in the modes after it.
 */
#include "master_page_fixture.h"
#include "support/hostile_server.h"
#include "support/run_task.h"

#include "domain/client/http_client.h"
#include "pages/master/satuan_screen.h"
#include "platform/server_settings.h"
#include "provider/providers.h"
#include "provider/unit_provider.h"
#include "widgets/record_table_view.h"
#include "widgets/search_field.h"

using testsupport::runTask;
using Ending = HostileServer::Ending;
using Json = nlohmann::ordered_json;

namespace
{

// One way of answering: `name` labels a failure, `script` is what the server does, and `toast` is
// the exact text the user must get.
struct Mode {
    const char *name;
    HostileServer::Script script;
    QString toast;
};

// The status reports success, so the modes built with this test how the body is read and not how
// an error status is handled.
std::string json200(const std::string &body)
{
    return HostileServer::response("200 OK", body);
}

// Every way a broken or hostile server may answer the unit list. Whatever it does, the call ends:
// the overlay goes, the typed search and the list already shown stay, and the user is told.
std::vector<Mode> modes(const std::string &otherServer)
{
    // `plain` is for answers that arrive whole but hold no usable list. `noAnswer` is for calls
    // that end without a complete response, which is why no status stands in its brackets.
    const QString plain = "Something Wrong While Getting Unit";
    const QString noAnswer = "[ null ]   Error Accoured From Server";
    return {
        {"non-JSON", {json200("<html><body>OK</body></html>")}, plain},
        {"truncated JSON", {json200(R"([{"_id":"u9","kode_satuan":"BOX","nama_sat)")}, plain},
        {"a wrong kind", {json200(R"([{"_id":"u9","kode_satuan":7,"nama_satuan":"BOX"}])")}, plain},
        {"an object instead of an array",
         {json200(R"({"_id":"u9","kode_satuan":"BOX","nama_satuan":"KARDUS"})")},
         plain},
        {"empty 200", {json200("")}, plain},
        {"204", {"HTTP/1.1 204 No Content\r\n\r\n"}, plain},
        {"HTML 500",
         {HostileServer::response("500 Internal Server Error", "<html>Error</html>",
                                  "Content-Type: text/html\r\n")},
         "[ 500 ]   Error Accoured From Server"},
        {"403",
         {HostileServer::response("403 Forbidden", R"({"message":"Dilarang"})")},
         "[ 403 ]   Dilarang"},
        {"a redirect to another port",
         {HostileServer::response("307 Temporary Redirect", "",
                                  "Location: " + otherServer + "api/v1/unit\r\n")},
         "[ 307 ]   Error Accoured From Server"},
        {"a body cut short",
         {"HTTP/1.1 200 OK\r\nContent-Length: 200\r\n\r\n" + std::string(R"([{"_id":"u9","kode_sat)")},
         noAnswer},
        {"a reset after the request", {"", Ending::reset}, noAnswer},
        {"silence past the time-out", {"", Ending::silence}, noAnswer},
        // Last: it locks the program.
        {"401",
         {HostileServer::response("401 Unauthorized", R"({"message":"Token Expired"})")},
         "[ 401 ]   Token Expired"},
    };
}

class HostileServerTest : public MasterPageFixture
{
};

TEST_F(HostileServerTest, EveryModeEndsTheCallKeepsTheInputAndShowsAFailure)
{
    server->on("GET", "/api/v1/unit",
               FakeServer::Reply::json(
                   200, Json::array({{{"_id", "u1"}, {"kode_satuan", "KG"}, {"nama_satuan", "KILO"}},
                                     {{"_id", "u2"}, {"kode_satuan", "PCS"}, {"nama_satuan", "PIECES"}}})));
    SatuanScreen &screen = showPage<SatuanScreen>();
    ASSERT_TRUE(waitFor([&] { return screen.table()->model()->rowCount() == 2; }));
    // The search leaves one of the two rows, and the field turns the text into "KG". A lost search
    // would show up below as two rows, a lost list as none.
    QTest::keyClicks(screen.searchField()->lineEdit(), "kg");
    ASSERT_TRUE(waitFor([&] { return screen.table()->model()->rowCount() == 1; }));
    // Taken before the switch. The redirect mode points back to this first server, so following it
    // would raise the count compared at the end.
    const size_t unitLoads = server->requestCount();

    // Keeps the silent mode short: that call ends only when the time-out strikes.
    HttpClient::setTransferTimeoutMs(500);
    HostileServer hostile;
    ServerSettings::setBaseUrl(QString::fromStdString(hostile.baseUrl()));
    UnitProvider &units = Providers::get<UnitProvider>();
    size_t requests = 0;
    for (const Mode &mode : modes(server->baseUrl())) {
        SCOPED_TRACE(mode.name);
        hostile.setScript(mode.script);
        // Several modes share a text, six of them `plain`, so finding the toast proves nothing by
        // itself; its count has to grow.
        const qsizetype shownBefore = toasts().count(mode.toast);

        runTask(units.getAllData());

        EXPECT_FALSE(Providers::get<UtilityProvider>().isLoading());
        EXPECT_EQ(screen.searchField()->lineEdit()->text(), "KG");
        EXPECT_EQ(units.list().size(), 2u);
        EXPECT_EQ(screen.table()->model()->rowCount(), 1);
        EXPECT_TRUE(waitFor([&] { return toasts().count(mode.toast) > shownBefore; }))
            << "toasts: " << toasts().join(" | ").toStdString();
        // `requests` goes up by one per mode, so after the third mode the total must be 3. A retry
        // within a call would make it larger.
        EXPECT_EQ(hostile.requestLines().size(), ++requests) << "exactly one request per call";
    }
    EXPECT_EQ(server->requestCount(), unitLoads) << "the redirect was followed";
}

} // namespace
