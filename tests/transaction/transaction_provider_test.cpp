/*
 * Runs the transaction provider against the fake server and checks invoice numbers, cart
 * submissions, stock count numbers and the carts it keeps. A test first sets the server's reply,
 * then runs the provider's coroutine to its end with runTask, and only then looks at the result,
 * the stored number, the changed signal, the loading flag, the toast and the request sent. The
 * provider is fetched from Providers on each use, so what one step stores is still there in the
 * next; several tests build on that.
 */
#include "items/item_samples.h"
#include "support/app_fixture.h"
#include "support/run_task.h"

#include "provider/item_provider.h"
#include "provider/providers.h"
#include "provider/transaction_provider.h"
#include "provider/utility_provider.h"

#include <QSignalSpy>

using testsupport::runTask;
using Reply = FakeServer::Reply;

namespace
{

class TransactionProviderTest : public AppFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, then the session is stored; its token is what the invoice
        // test finds in the Authorization header.
        AppFixture::SetUp();
        storeSession();
    }

    static TransactionProvider &transactions() { return Providers::get<TransactionProvider>(); }
    static ItemProvider &items() { return Providers::get<ItemProvider>(); }
    static bool loading() { return Providers::get<UtilityProvider>().isLoading(); }

    // A finished cart line made by hand, without the cart's checks. The amount must be kept in
    // step with the price of 1000: two pieces give 2000.
    static CartBarangModel line(const QString &barcode, qint64 qty)
    {
        CartBarangModel cart;
        cart.qty = qty;
        cart.hargaJual = 1000;
        cart.jumlah = qty * 1000;
        cart.kodeSatuan = "PCS";
        cart.kondisi = "RUSAK";
        cart.barcode = barcode;
        cart.barangModel = BarangModel::fromJson(itemsamples::itemJson());
        return cart;
    }
};

using InvoiceRequest = QCoro::Task<void> (TransactionProvider::*)();

TEST_F(TransactionProviderTest, EachKindAsksItsOwnInvoiceNumberUntilCleared)
{
    // Pointers to member functions let one loop body run all four requests; each is called through
    // .* on the shared provider.
    const struct {
        InvoiceRequest request;
        std::string path;
    } kinds[] = {
        {&TransactionProvider::getInvoiceAddItem, "/api/v1/add_items/invoice"},
        {&TransactionProvider::getInvoiceMutationItem, "/api/v1/mutation_items/invoice"},
        {&TransactionProvider::getInvoiceMTakeItem, "/api/v1/take_items/invoice"},
        {&TransactionProvider::getInvoiceWasteItem, "/api/v1/waste_items/invoice"},
    };
    for (const auto &kind : kinds) {
        // The path is part of the number, so an answer taken from another kind's path would show
        // up as a wrong number.
        server->on("GET", kind.path, Reply::json(200, {{"message", "NO-" + kind.path}}));
        // A new spy for each kind starts from 0: one signal for the number that arrived, a second
        // for clearing it.
        QSignalSpy changed(&transactions(), &TransactionProvider::changed);
        runTask((transactions().*kind.request)());
        EXPECT_EQ(transactions().invoice().toStdString(), "NO-" + kind.path);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_FALSE(loading());
        const auto sent = server->requestsTo("GET", kind.path);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header("Authorization"), "Bearer token-1");
        transactions().clearInvoice();
        EXPECT_EQ(transactions().invoice(), "");
        EXPECT_EQ(changed.count(), 2);
    }
}

TEST_F(TransactionProviderTest, AnInvoiceReplyWithoutANumberKeepsTheNumberThereWas)
{
    // Puts a number in place first; the cases below are only meaningful if there is something to
    // keep.
    server->enqueue("GET", "/api/v1/add_items/invoice", Reply::json(200, {{"message", "TS-1"}}));
    runTask(transactions().getInvoiceAddItem());
    // An empty message keeps the old number silently. A body without "message" and a 201 both give
    // the general text, so for this request a 201 fails even with a number in it. An error status
    // is shown together with the server's own message.
    const struct {
        Reply reply;
        QString toast;
    } cases[] = {
        {Reply::json(200, {{"message", ""}}), ""},
        {Reply::json(200, {{"nomor", "TS-2"}}), "Something Wrong While Adding Data"},
        {Reply::json(201, {{"message", "TS-2"}}), "Something Wrong While Adding Data"},
        {Reply::json(500, {{"message", "Server Mati"}}), "[ 500 ]   Server Mati"},
    };
    for (const auto &c : cases) {
        server->enqueue("GET", "/api/v1/add_items/invoice", c.reply);
        runTask(transactions().getInvoiceAddItem());
        // An empty toast in the table means that none is waited for.
        if (!c.toast.isEmpty()) {
            EXPECT_TRUE(waitForToast(c.toast)) << c.toast.toStdString();
        }
        EXPECT_EQ(transactions().invoice(), "TS-1");
        EXPECT_FALSE(loading());
    }
    // One request for TS-1 and one for each of the four cases, so no failed request was repeated.
    EXPECT_EQ(server->requestsTo("GET", "/api/v1/add_items/invoice").size(), 5u);
}

TEST_F(TransactionProviderTest, EachKindPostsTheWholeCartToItsOwnPath)
{
    // "LAINNYA" stands for a kind other than the four known ones; it is posted to the same path as
    // "WASTE".
    const struct {
        QString kind;
        std::string path;
    } kinds[] = {
        {"ADD", "/api/v1/add_items"},     {"RETUR", "/api/v1/mutation_items"}, {"TAKE", "/api/v1/take_items"},
        {"WASTE", "/api/v1/waste_items"}, {"LAINNYA", "/api/v1/waste_items"},
    };
    // Both lines have the same barcode and quantity and differ only in remark, supplier and
    // destination, so merging lines by barcode would break the comparison of the bodies.
    const SendTransactionModel model{{line("A1", 2).copyWith("PECAH", "SUP01", "KIRIM SUPPLIER"),
                                      line("A1", 2).copyWith("", "-", "KIRIM TOKO")}};
    for (const auto &kind : kinds) {
        // Forgets the previous kind's request, so the list below must hold this one post and
        // nothing else.
        server->clearRequests();
        server->on("POST", kind.path, Reply::json(201, {{"message", "NO-" + kind.path}}));
        QSignalSpy changed(&transactions(), &TransactionProvider::changed);
        // The number the booking answers, which the receipt prints.
        EXPECT_EQ(runTask(transactions().sendTransaction(model, kind.kind)),
                  QString::fromStdString("NO-" + kind.path))
            << kind.kind.toStdString();
        EXPECT_EQ(changed.count(), 1);
        EXPECT_FALSE(loading());
        const auto sent = server->requests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method + " " + sent[0].path, "POST " + kind.path);
        EXPECT_EQ(sent[0].json(), model.toJson());
    }
}

TEST_F(TransactionProviderTest, AFailedSubmissionAnswersFalseWithItsMessage)
{
    const SendTransactionModel model{{line("A1", 1)}};
    // A 200 counts as a failure here although it says "ok"; the bookings that succeed in these
    // tests are answered with 201.
    const struct {
        Reply reply;
        QString toast;
    } cases[] = {
        {Reply::json(200, {{"message", "ok"}}), "Something Wrong While Adding Stock Item"},
        {Reply::json(400, {{"message", "Stok Kurang"}}), "[ 400 ]   Stok Kurang"},
    };
    for (const auto &c : cases) {
        server->enqueue("POST", "/api/v1/mutation_items", c.reply);
        QSignalSpy changed(&transactions(), &TransactionProvider::changed);
        // std::nullopt means not booked. It must stay distinct from an empty text, which means
        // booked without a number.
        EXPECT_EQ(runTask(transactions().sendTransaction(model, "RETUR")), std::nullopt);
        EXPECT_TRUE(waitForToast(c.toast)) << c.toast.toStdString();
        // Listeners are not notified, since nothing was booked.
        EXPECT_EQ(changed.count(), 0);
        EXPECT_FALSE(loading());
    }
}

TEST_F(TransactionProviderTest, StockCountNumberIsTheWholeBodyAndEmptyAfterAFailure)
{
    const GetStockOpnameNumber request{
        "02:03:07 PM", "TOKO+RETURN",
        GetStockOpnameNumber::momentOf(QDateTime(QDate(2024, 1, 5), QTime(14, 3, 7, 45)))};
    server->enqueue("GET", "/api/v1/stock_opnames", Reply::text(200, "SO20240105-001"));
    runTask(transactions().getInvoiceStockOpname(request));
    EXPECT_EQ(transactions().stockOpnameNumber(), "SO20240105-001");
    const auto sent = server->requestsTo("GET", "/api/v1/stock_opnames");
    ASSERT_EQ(sent.size(), 1u);
    // The plus sign has to go out as %2B, because a bare "+" in a query is commonly read as a
    // space. Real spaces are sent as %20 and colons as %3A.
    EXPECT_EQ(sent[0].query,
              "location=TOKO%2BRETURN&jam=02%3A03%3A07%20PM&tanggal=2024-01-05%2014%3A03%3A07.045");
    EXPECT_EQ(sent[0].body, "");

    // The number is expected as plain text, so a JSON object is refused even with status 200, and
    // so is plain text with status 202. An empty body with status 200 leaves the number empty
    // without any toast.
    const struct {
        Reply reply;
        QString toast;
    } failures[] = {
        {Reply::json(200, {{"message", "SO-2"}}), "Something Wrong While Adding Data"},
        {Reply::text(202, "SO-2"), "Something Wrong While Adding Data"},
        {Reply::json(400, {{"message", "Stock Opname Sedang Berlangsung"}}),
         "[ 400 ]   Stock Opname Sedang Berlangsung"},
        {Reply::text(200, ""), ""},
    };
    for (const auto &failure : failures) {
        // A good number is fetched before each failure; otherwise the empty number afterwards
        // could be left over from the round before. Unlike the invoice number, this one does not
        // survive a failed request.
        server->enqueue("GET", "/api/v1/stock_opnames", Reply::text(200, "SO-OK"));
        runTask(transactions().getInvoiceStockOpname(request));
        ASSERT_EQ(transactions().stockOpnameNumber(), "SO-OK");
        server->enqueue("GET", "/api/v1/stock_opnames", failure.reply);
        runTask(transactions().getInvoiceStockOpname(request));
        if (!failure.toast.isEmpty()) {
            EXPECT_TRUE(waitForToast(failure.toast)) << failure.toast.toStdString();
        }
        EXPECT_EQ(transactions().stockOpnameNumber(), "");
        EXPECT_FALSE(loading());
    }
}

TEST_F(TransactionProviderTest, ABookingWhoseAnswerNamesNoNumberIsStillBooked)
{
    // Answered "booked" without a number: reporting a failure would invite booking it twice.
    const SendTransactionModel model{{line("A1", 1)}};
    // One body is JSON without "message", the other is empty and so not JSON at all; neither may
    // turn the 201 into a failure.
    for (const Reply &reply : {Reply::json(201, {{"status", "ok"}}), Reply::text(201, "")}) {
        server->enqueue("POST", "/api/v1/add_items", reply);
        // An optional holding an empty text equals QString(), while std::nullopt does not, so this
        // tells a booking from a failure.
        EXPECT_EQ(runTask(transactions().sendTransaction(model, "ADD")), QString());
        EXPECT_FALSE(loading());
    }
}

TEST_F(TransactionProviderTest, EachKindKeepsItsOwnCartForTheWholeProgram)
{
    BarangModel item = BarangModel::fromJson(itemsamples::itemJson());
    item.barcode = "A1";
    item.qty = 5;
    const StockMovementCart::Entry entry{
        .item = item, .qty = 2, .price = 1000, .kondisi = KondisiModel{"k1", "RUSAK"}};
    // cart() hands out the provider's own cart for that kind, so lines added through one call are
    // there in the next, and "ADD" and "RETUR" do not mix.
    EXPECT_EQ(transactions().cart("ADD").add(entry), std::nullopt);
    EXPECT_EQ(transactions().cart("RETUR").add(entry), std::nullopt);
    // 2 + 2 = 4 of the 5 in stock, so the second line still fits.
    EXPECT_EQ(transactions().cart("RETUR").add(entry), std::nullopt);
    EXPECT_EQ(transactions().cart("ADD").lines().size(), 1u);
    EXPECT_EQ(transactions().cart("RETUR").lines().size(), 2u);
    // Moving existing stock: 6 of 5 is refused; adding stock is not bound by it.
    EXPECT_EQ(transactions().cart("RETUR").add(entry), StockMovementCart::Refusal::aboveAvailable);
    // Neither the 9 pieces against a stock of 5 nor the missing condition stops a line that adds
    // stock.
    EXPECT_EQ(transactions().cart("ADD").add({.item = item, .qty = 9, .price = 1000}), std::nullopt);
}

} // namespace
