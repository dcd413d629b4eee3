/*
 * Tests the state holders of the master data without any page: what they send, which toast a
 * failure gives, when they notify and what happens to the list they hold. The table from
 * changeCases() feeds two tests, one answering each change with its expected status and one with
 * another 2xx status. Further tests cover loading, drop-down lists, the lock screen and ids that
 * do not fit into a path. The MasterRecordTest and ResourceCallsTest cases need no server and
 * check reading, equality and path building directly.
 */
#include "qt_printers.h"
#include "support/app_fixture.h"
#include "support/run_task.h"

#include "core/navigator.h"
#include "core/navigator_service.h"
#include "domain/client/client.h"
#include "domain/models/bank_account_model.h"
#include "domain/services/master/resource_calls.h"
#include "provider/bank_account_provider.h"
#include "provider/bank_provider.h"
#include "provider/condition_provider.h"
#include "provider/providers.h"
#include "provider/unit_provider.h"

#include <QSignalSpy>
#include <functional>

using testsupport::runTask;
using Json = nlohmann::ordered_json;

namespace
{

class MasterDataProviderTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The requests need a stored session: the tests expect the header "Bearer token-1" on
        // them.
        storeSession();
    }

    static UnitProvider &units() { return Providers::get<UnitProvider>(); }
    static bool loading() { return Providers::get<UtilityProvider>().isLoading(); }
};

// One change operation of a holder and what it must send.
struct ChangeCase {
    const char *name;
    // A function and not a ready task, so that the operation starts only when the test calls it,
    // after the replies and the signal spy are in place.
    std::function<QCoro::Task<bool>()> run;
    std::string method;
    std::string path;
    std::string body; // exact JSON text, keys in order; "" for no body
    // 201 for the operations that add a record, 200 for those that edit or delete one.
    int successStatus;
    std::string reloadPath; // the list the holder reloads afterwards
    QString plainFailure;   // the toast when the server answers another 2xx status

    // Finds the holder by the list it reloads. A path that is not named here falls through to the
    // bank accounts, so a case for a new holder needs its own line, or the spy would watch the
    // wrong object.
    MasterDataNotifier &holder() const
    {
        if (reloadPath == "/api/v1/unit") return Providers::get<UnitProvider>();
        if (reloadPath == "/api/v1/condition") return Providers::get<ConditionProvider>();
        if (reloadPath == "/api/v1/banks") return Providers::get<BankProvider>();
        return Providers::get<BankAccountProvider>();
    }
};

// The lambdas copy `unit` and `account`, because they run after this function has returned. The
// ids show where an id may go: "u-7" and "ba-1" appear in the path of an edit or deletion, but in
// no body, and an add posts to the plain list path even when its record carries an id.
std::vector<ChangeCase> changeCases()
{
    const SatuanModel unit{"u-7", "KG", "KILOGRAM"};
    // The account's id is its last value, while the unit above starts with it. The bank name given
    // here is not part of the expected bodies.
    const BankAccountModel account{"BCA", "BANK CENTRAL ASIA", "TOKO MAJU", "123", "ba-1"};
    return {
        {"addUnit",
         [=] {
             return Providers::get<UnitProvider>().addUnit(SatuanModel{"-", "KG", "KILOGRAM"});
         },
         "POST", "/api/v1/unit", R"({"kode_satuan":"KG","nama_satuan":"KILOGRAM"})", 201, "/api/v1/unit",
         "Something Wrong While Adding Unit"},
        {"editUnit", [=] { return Providers::get<UnitProvider>().editUnit(unit); }, "PUT", "/api/v1/unit/u-7",
         R"({"kode_satuan":"KG","nama_satuan":"KILOGRAM"})", 200, "/api/v1/unit",
         "Something Wrong While Adding Unit"},
        {"deleteUnit", [] { return Providers::get<UnitProvider>().deleteUnit("u-7"); }, "DELETE",
         "/api/v1/unit/u-7", "", 200, "/api/v1/unit", "Something Wrong While Deleting Unit"},
        {"addCondition",
         [] {
             return Providers::get<ConditionProvider>().addCondition(KondisiModel{"-", "RUSAK"});
         },
         "POST", "/api/v1/condition", R"({"kondisi":"RUSAK"})", 201, "/api/v1/condition",
         "Something Wrong While Adding Data"},
        {"deleteCondition", [] { return Providers::get<ConditionProvider>().deleteUnit("c-1"); }, "DELETE",
         "/api/v1/condition/c-1", "", 200, "/api/v1/condition", "Something Wrong While Deleting Condition"},
        {"addBank",
         [] {
             return Providers::get<BankProvider>().addBank(BankModel{"", "BCA", "BANK CENTRAL ASIA"});
         },
         "POST", "/api/v1/banks", R"({"kode_bank":"BCA","nama_bank":"BANK CENTRAL ASIA"})", 201,
         "/api/v1/banks", "Something Wrong While Adding Data"},
        {"addBankAccount", [=] { return Providers::get<BankAccountProvider>().addBank(account); }, "POST",
         "/api/v1/bank_accounts", R"({"kode_bank":"BCA","atas_nama":"TOKO MAJU","no_rekening":"123"})", 201,
         "/api/v1/bank_accounts", "Something Wrong While Adding Data"},
        {"editBankAccount", [=] { return Providers::get<BankAccountProvider>().editBank(account); }, "PUT",
         "/api/v1/bank_accounts/ba-1", R"({"kode_bank":"BCA","atas_nama":"TOKO MAJU","no_rekening":"123"})",
         200, "/api/v1/bank_accounts", "Something Wrong While Deleting Condition"},
        {"deleteBankAccount", [] { return Providers::get<BankAccountProvider>().deleteBank("ba-1"); },
         "DELETE", "/api/v1/bank_accounts/ba-1", "", 200, "/api/v1/bank_accounts",
         "Something Wrong While Deleting Condition"},
    };
}

TEST_F(MasterDataProviderTest, ChangesSendTheirRequestThenReloadWithoutTheOverlay)
{
    for (const ChangeCase &c : changeCases()) {
        SCOPED_TRACE(c.name);
        // Lets the count of two below stand for this case alone. The case before has already
        // waited for its reload, so none of its requests can arrive late.
        server->clearRequests();
        server->on(c.method, c.path, FakeServer::Reply::json(c.successStatus, Json::object()));
        server->on("GET", c.reloadPath, FakeServer::Reply::json(200, Json::array()));

        QSignalSpy notified(&c.holder(), &MasterDataNotifier::changed);
        EXPECT_TRUE(runTask(c.run()));
        EXPECT_FALSE(loading());
        // The task ends with one notification while the reload is still to finish, and the overlay
        // is already down at that point.
        EXPECT_EQ(notified.size(), 1);

        // The reload notifies again once its list has arrived.
        ASSERT_TRUE(waitFor([&] { return notified.size() == 2; }));
        // Exactly two: the change itself, then the reload. Their order is checked below.
        ASSERT_EQ(server->requestCount(), 2u);
        const auto requests = server->requests();
        EXPECT_EQ(requests[0].method, c.method);
        EXPECT_EQ(requests[0].path, c.path);
        EXPECT_EQ(requests[0].body, c.body);
        EXPECT_EQ(requests[0].header("Authorization"), "Bearer token-1");
        EXPECT_EQ(requests[1].method, "GET");
        EXPECT_EQ(requests[1].path, c.reloadPath);
    }
}

TEST_F(MasterDataProviderTest, PlainFailuresShowTheOperationsMessageAndAnswerFalse)
{
    for (const ChangeCase &c : changeCases()) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        // Gives a 2xx status other than the expected one: adding gets 200 instead of 201, the
        // others 202 instead of 200. Such an answer leads to the operation's own message and not
        // to the toast with a status in brackets.
        server->on(c.method, c.path,
                   FakeServer::Reply::json(c.successStatus == 201 ? 200 : 202, Json::object()));

        EXPECT_FALSE(runTask(c.run()));
        EXPECT_FALSE(loading());
        EXPECT_TRUE(waitForToast(c.plainFailure));
        EXPECT_EQ(server->requestCount(), 1u); // no reload after a failure
    }
}

TEST_F(MasterDataProviderTest, LoadReplacesTheListAndNotifiesAnEmptyAnswerEmptiesIt)
{
    QSignalSpy notified(&units(), &MasterDataNotifier::changed);
    server->on("GET", "/api/v1/unit",
               FakeServer::Reply::json(
                   200, Json::array({{{"_id", "1"}, {"kode_satuan", "KG"}, {"nama_satuan", "KILO"}},
                                     {{"_id", "2"}, {"kode_satuan", "PCS"}, {"nama_satuan", "PIECE"}}})));
    runTask(units().getAllData());
    // Stops the test here if the list is short, since the next lines index into it.
    ASSERT_EQ(units().list().size(), 2u);
    EXPECT_EQ(units().list()[1].id, "2");
    EXPECT_EQ(units().list()[1].toString(), "PCS / PIECE");
    EXPECT_EQ(notified.size(), 1);
    EXPECT_FALSE(loading());

    server->on("GET", "/api/v1/unit", FakeServer::Reply::json(200, Json::array()));
    runTask(units().getAllData());
    EXPECT_TRUE(units().list().empty());
    // The spy runs through both loads, so 2 means one notification each; the emptied list is
    // announced as well.
    EXPECT_EQ(notified.size(), 2);
}

TEST_F(MasterDataProviderTest, AFailedLoadKeepsThePreviousList)
{
    const Json oneUnit = Json::array({{{"_id", "1"}, {"kode_satuan", "KG"}, {"nama_satuan", "KILO"}}});
    server->on("GET", "/api/v1/unit", FakeServer::Reply::json(200, oneUnit));
    // Fills the list before the spy exists, so the spy counts only what the failing loads
    // announce.
    runTask(units().getAllData());

    // A valid list under 201, a page of HTML, a code sent as a number, the list wrapped in an
    // object, and an error status. The first four get the general message, while the 500 shows its
    // status and the server's own text.
    const std::vector<std::pair<FakeServer::Reply, QString>> failures = {
        {FakeServer::Reply::json(201, oneUnit), "Something Wrong While Getting Unit"},
        {FakeServer::Reply::text(200, "<html>", "text/html"), "Something Wrong While Getting Unit"},
        {FakeServer::Reply::json(200,
                                 Json::array({{{"_id", "1"}, {"kode_satuan", 5}, {"nama_satuan", "X"}}})),
         "Something Wrong While Getting Unit"},
        {FakeServer::Reply::json(200, {{"data", oneUnit}}), "Something Wrong While Getting Unit"},
        {FakeServer::Reply::json(500, {{"message", "Database down"}}), "[ 500 ]   Database down"},
    };
    QSignalSpy notified(&units(), &MasterDataNotifier::changed);
    for (const auto &[reply, toast] : failures) {
        SCOPED_TRACE(reply.body);
        server->on("GET", "/api/v1/unit", reply);
        runTask(units().getAllData());
        EXPECT_TRUE(waitForToast(toast));
        EXPECT_FALSE(loading());
        ASSERT_EQ(units().list().size(), 1u);
        EXPECT_EQ(units().list()[0].kodeSatuan, "KG");
    }
    // The 201 answer holds the very unit that is already in the list, so comparing lists could not
    // show that it was ignored; the absent notification does.
    EXPECT_EQ(notified.size(), 0);
}

TEST_F(MasterDataProviderTest, TheListCountsAsLoadingUntilEveryLoadHasEndedEitherWay)
{
    FakeServer::Reply hanging = FakeServer::Reply::json(200, Json::array());
    hanging.hang = true;
    // The queued reply serves one request and goes before the standing one, so the first load gets
    // the hanging answer and the second the 500.
    server->enqueue("GET", "/api/v1/unit", hanging);
    server->on("GET", "/api/v1/unit", FakeServer::Reply::json(500, {{"message", "Database down"}}));
    EXPECT_FALSE(units().isListLoading());

    startDetached(units().getAllData());
    // Already true when the detached start returns, before any answer. An empty list alone
    // therefore does not tell "still loading" from "nothing there".
    EXPECT_TRUE(units().isListLoading());
    EXPECT_TRUE(units().isListEmpty());
    // The first load must hold the hanging answer before the second one asks.
    ASSERT_TRUE(waitFor([this] { return server->requestsTo("GET", "/api/v1/unit").size() == 1; }));
    runTask(units().getAllData()); // a second load, failing while the first still hangs
    // The second load has ended and the first has not. A simple flag cleared by whichever load
    // ends first would already be false here.
    EXPECT_TRUE(units().isListLoading());

    server->releaseHanging();
    EXPECT_TRUE(waitFor([] { return !units().isListLoading(); }));
    EXPECT_TRUE(units().isListEmpty());
}

TEST_F(MasterDataProviderTest, Unauthorised401LeadsToTheLockScreen)
{
    // Puts a page on the route stack, so that the check below can tell replacing the stack from
    // pushing on top of it.
    NavigatorService::navigatorKey().pushNamed(NavigatorService::homeRoute);
    server->on("POST", "/api/v1/unit", FakeServer::Reply::json(401, {{"message", "Unauthorized"}}));
    EXPECT_FALSE(runTask(units().addUnit(SatuanModel{"-", "KG", "KILO"})));
    EXPECT_FALSE(loading());
    // The lock screen is the sole route left, so there is no way back to the home page from it.
    EXPECT_EQ(NavigatorService::navigatorKey().routes(), QStringList{NavigatorService::lockScreenRoute});
    EXPECT_TRUE(waitForToast("[ 401 ]   Unauthorized"));
}

TEST_F(MasterDataProviderTest, DropdownsGiveTheServerListAndLeaveTheHeldListAlone)
{
    server->on("GET", "/api/v1/condition",
               FakeServer::Reply::json(200, Json::array({{{"_id", "c1"}, {"kondisi", "RUSAK"}},
                                                         {{"_id", "c2"}, {"kondisi", "BAIK"}}})));
    const std::vector<KondisiModel> conditions = runTask(Providers::get<ConditionProvider>().getDropdown());
    ASSERT_EQ(conditions.size(), 2u);
    EXPECT_EQ(conditions[1].toString(), "BAIK");
    // The drop-down call hands its records to the caller; the holder's own list was never loaded
    // and must still be empty.
    EXPECT_TRUE(Providers::get<ConditionProvider>().list().empty());
    EXPECT_FALSE(loading());

    server->on("GET", "/api/v1/banks", FakeServer::Reply::json(503, Json::object()));
    // A failed drop-down load gives an empty vector and throws nothing at the caller.
    EXPECT_TRUE(runTask(Providers::get<BankProvider>().getDropdown()).empty());
    EXPECT_FALSE(loading());
}

TEST(MasterRecordTest, ReadingRequiresEveryKeyButTheBankName)
{
    const Json account = {{"kode_bank", "BCA"}, {"atas_nama", "A"}, {"no_rekening", "1"}, {"_id", "x"}};
    // A missing bank name is read as "-", and so is a null one below; the other four keys are
    // required.
    EXPECT_EQ(BankAccountModel::fromJson(account).namaBank, "-");
    Json withNull = account;
    withNull["nama_bank"] = nullptr;
    EXPECT_EQ(BankAccountModel::fromJson(withNull).namaBank, "-");
    for (const char *key : {"kode_bank", "atas_nama", "no_rekening", "_id"}) {
        // Starts from the full record for each key, so that exactly one key is missing at a time.
        Json missing = account;
        missing.erase(key);
        EXPECT_ANY_THROW(BankAccountModel::fromJson(missing)) << key;
    }
    // A numeric id is refused and not turned into text. The next line shows that a bank, unlike an
    // account, must have its name.
    EXPECT_ANY_THROW(KondisiModel::fromJson(Json{{"_id", 3}, {"kondisi", "RUSAK"}}));
    EXPECT_ANY_THROW(BankModel::fromJson(Json{{"_id", "1"}, {"kode_bank", "B"}}));
    EXPECT_EQ(BankModel::fromJson(Json{{"_id", "1"}, {"kode_bank", "B"}, {"nama_bank", "N"}}).toString(),
              "B / N");
}

TEST(MasterRecordTest, EqualityUsesTheGivenValuesOnly)
{
    // Units and accounts are equal when their values match, whatever their ids (1 and 2, x and y).
    // Conditions and banks with the same text but another id are different records.
    EXPECT_EQ((SatuanModel{"1", "KG", "KILO"}), (SatuanModel{"2", "KG", "KILO"}));
    EXPECT_NE((KondisiModel{"1", "RUSAK"}), (KondisiModel{"2", "RUSAK"}));
    EXPECT_EQ((BankAccountModel{"B", "N", "A", "1", "x"}), (BankAccountModel{"B", "N", "A", "1", "y"}));
    EXPECT_NE((BankModel{"1", "B", "N"}), (BankModel{"2", "B", "N"}));
}

TEST(ResourceCallsTest, TheIdStaysOnePathSegment)
{
    const ResourceCalls calls(Client("t").init(), "unit");
    EXPECT_EQ(calls.recordPath("u-7", "failed"), "unit/u-7");
    // The characters that would start a new segment, a query or a fragment are escaped: '/'
    // becomes %2F, '?' %3F and '#' %23. The leading dots may stay, since without a bare slash they
    // are just part of a longer name.
    EXPECT_EQ(calls.recordPath("../a/b?c#d", "failed"), "unit/..%2Fa%2Fb%3Fc%23d");
    // Three dots have no special meaning in a path, so this id is accepted, unlike "." and "..".
    EXPECT_EQ(calls.recordPath("...", "failed"), "unit/...");
}

TEST_F(MasterDataProviderTest, IdsThatWouldChangeThePathAreNeverSent)
{
    // Every PUT and DELETE would succeed here, so a call that did send its request would answer
    // true and be noticed.
    server->onEvery("PUT", FakeServer::Reply::json(200, Json::object()));
    server->onEvery("DELETE", FakeServer::Reply::json(200, Json::object()));
    // An empty id would address the list itself, and "." and ".." are resolved as steps within the
    // path. Escaping does not help with these, so the call has to be refused.
    for (const QString id : {"", ".", ".."}) {
        const std::vector<std::pair<std::function<QCoro::Task<bool>()>, QString>> calls = {
            {[=] {
                 return units().editUnit(SatuanModel{id, "KG", "KILOGRAM"});
             },
             "Something Wrong While Adding Unit"},
            {[=] { return units().deleteUnit(id); }, "Something Wrong While Deleting Unit"},
            {[=] { return Providers::get<ConditionProvider>().deleteUnit(id); },
             "Something Wrong While Deleting Condition"},
            {[=] {
                 return Providers::get<BankAccountProvider>().editBank(
                     BankAccountModel{"BCA", "BANK", "TOKO", "123", id});
             },
             "Something Wrong While Deleting Condition"},
        };
        for (const auto &[run, failure] : calls) {
            SCOPED_TRACE(("id \"" + id + "\", " + failure).toStdString());
            EXPECT_FALSE(runTask(run()));
            EXPECT_FALSE(loading());
            // The refusal gives the same message as a plain failure of that operation, and it is
            // there as soon as the task has ended.
            EXPECT_EQ(toasts().last(), failure);
        }
    }
    // Covers all twelve calls, three ids with four operations each.
    EXPECT_EQ(server->requestCount(), 0u);
}

} // namespace
