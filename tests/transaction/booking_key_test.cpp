// A cart's booking is one user action: a second "Simpan" of the unchanged cart after a lost answer
// sends the same Idempotency-Key, so the server books it once and names the number it booked.
#include "items/item_samples.h"
#include "support/app_fixture.h"
#include "support/run_task.h"

#include "provider/providers.h"
#include "provider/transaction_provider.h"
#include "provider/utility_provider.h"

using testsupport::runTask;
using Reply = FakeServer::Reply;

namespace
{

class BookingKeyTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        storeSession();
    }

    static SendTransactionModel cart(qint64 qty)
    {
        CartBarangModel line;
        line.qty = qty;
        line.hargaJual = 1000;
        line.jumlah = qty * 1000;
        line.kodeSatuan = "PCS";
        line.kondisi = "BAIK";
        line.barcode = "8990001";
        line.barangModel = BarangModel::fromJson(itemsamples::itemJson());
        return SendTransactionModel{{line}};
    }

    // Books `model` as an ADD and gives the number answered and the keys of the requests it made.
    std::pair<std::optional<QString>, std::vector<std::string>> book(const SendTransactionModel &model)
    {
        server->clearRequests();
        std::optional<QString> booked =
            runTask(Providers::get<TransactionProvider>().sendTransaction(model, "ADD"));
        std::vector<std::string> keys;
        for (const FakeServer::Request &request : server->requestsTo("POST", "/api/v1/add_items"))
            keys.push_back(request.header("Idempotency-Key"));
        return {std::move(booked), std::move(keys)};
    }
};

TEST_F(BookingKeyTest, TheUnchangedCartKeepsItsKeyUntilBookedAChangedCartGetsAnother)
{
    Reply lost = Reply::json(201, {{"message", "TS-0007"}});
    lost.cutShort = true;
    server->on("POST", "/api/v1/add_items", lost);

    // Every answer lost: three repeats with one key, then the failure is shown.
    const auto [failed, firstKeys] = book(cart(5));
    EXPECT_FALSE(failed);
    ASSERT_EQ(firstKeys.size(), 4u);
    const std::string key = firstKeys[0];
    EXPECT_FALSE(key.empty());
    for (const std::string &sent : firstKeys)
        EXPECT_EQ(sent, key);
    EXPECT_TRUE(waitForToast(QStringLiteral("[ null ]   Error Accoured From Server")));
    EXPECT_FALSE(Providers::get<UtilityProvider>().isLoading());

    // "Simpan" again on the same cart: the same key; the server's stored answer names the number.
    server->on("POST", "/api/v1/add_items", Reply::json(201, {{"message", "TS-0007"}}));
    const auto [booked, secondKeys] = book(cart(5));
    EXPECT_EQ(booked, QStringLiteral("TS-0007"));
    EXPECT_EQ(secondKeys, std::vector<std::string>{key});

    // Booked: the same lines booked once more are a new booking.
    const auto [again, thirdKeys] = book(cart(5));
    EXPECT_EQ(again, QStringLiteral("TS-0007"));
    ASSERT_EQ(thirdKeys.size(), 1u);
    EXPECT_NE(thirdKeys[0], key);

    // A cart changed after a lost answer is another request with another key.
    server->on("POST", "/api/v1/add_items", lost);
    const auto [lostAgain, lostKeys] = book(cart(2));
    ASSERT_FALSE(lostKeys.empty());
    server->on("POST", "/api/v1/add_items", Reply::json(201, {{"message", "TS-0008"}}));
    const auto [changed, changedKeys] = book(cart(3));
    EXPECT_EQ(changed, QStringLiteral("TS-0008"));
    ASSERT_EQ(changedKeys.size(), 1u);
    EXPECT_NE(changedKeys[0], lostKeys[0]);
    EXPECT_NE(changedKeys[0], thirdKeys[0]);
}

TEST_F(BookingKeyTest, AnAnswerWithoutTheNumberIsStillABooking)
{
    server->on("GET", "/api/v1/add_items/invoice", Reply::json(200, {{"message", "TS-0042"}}));
    runTask(Providers::get<TransactionProvider>().getInvoiceAddItem());
    server->on("POST", "/api/v1/add_items", Reply::json(201, {{"status", "ok"}}));
    const auto [booked, keys] = book(cart(1));
    // Booked, under no number the server named: the page prints the one it showed.
    EXPECT_EQ(booked, QString());
    EXPECT_EQ(keys.size(), 1u);
}

} // namespace
