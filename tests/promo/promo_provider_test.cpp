/*
 * Runs the promotion provider against a fake server, and the two promotion carts that the item
 * provider holds. Each test stores a session first, sets the server's replies, runs the provider's
 * task to its end and then looks at the held list, the request states, the toasts and the loading
 * flag. Replies given with enqueue are used up in order, while those given with on stay in force,
 * so the order of the calls decides which reply a call gets. The cart tests need no server
 * replies.
 */
#include "../items/item_samples.h"
#include "promo_samples.h"
#include "support/app_fixture.h"
#include "support/run_task.h"

#include "provider/item_provider.h"
#include "provider/promo_provider.h"
#include "provider/providers.h"
#include "provider/utility_provider.h"

#include <QSignalSpy>

using Json = nlohmann::ordered_json;
using Reply = FakeServer::Reply;
using testsupport::runTask;

namespace
{

class PromoProviderTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        storeSession();
    }

    static PromoProvider &promos() { return Providers::get<PromoProvider>(); }
    static ItemProvider &items() { return Providers::get<ItemProvider>(); }
    static bool loading() { return Providers::get<UtilityProvider>().isLoading(); }
    static BarangModel item(const std::string &id, const std::string &code)
    {
        return BarangModel::fromJson(itemsamples::itemJson(id, code));
    }
};

TEST_F(PromoProviderTest, LoadKeepsTheListAndTheDropdownLeavesItAlone)
{
    // The first reply goes to getAllData and the empty one to getDropdown. Since the two differ, a
    // drop-down call that overwrote the held list would leave 0 promotions in it instead of 2.
    server->enqueue("GET", "/api/v1/promos",
                    Reply::json(200, Json::array({promosamples::giftPromo(), promosamples::percentPromo()})));
    server->enqueue("GET", "/api/v1/promos", Reply::json(200, Json::array()));
    QSignalSpy changed(&promos(), &PromoProvider::changed);

    runTask(promos().getAllData());
    ASSERT_EQ(promos().list().size(), 2u);
    EXPECT_EQ(promos().list()[1].kodePromo, "PR00002");
    EXPECT_EQ(changed.count(), 1);

    EXPECT_TRUE(runTask(promos().getDropdown()).empty());
    EXPECT_EQ(promos().list().size(), 2u);
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_FALSE(loading());
}

TEST_F(PromoProviderTest, AnUnreadableListIsShownAndKeepsTheHeldList)
{
    server->enqueue("GET", "/api/v1/promos", Reply::json(200, Json::array({promosamples::giftPromo()})));
    runTask(promos().getAllData());
    // status is a required key, so reading this promotion throws. The reply is set with on because
    // two calls must get it: the reload, which has to keep the one promotion already held, and the
    // drop-down call, which has to return an empty list.
    Json broken = promosamples::giftPromo();
    broken.erase("status");
    server->on("GET", "/api/v1/promos", Reply::json(200, Json::array({broken})));

    runTask(promos().getAllData());
    EXPECT_EQ(promos().list().size(), 1u);
    EXPECT_TRUE(waitForToast("Something Wrong While Getting Promo Data"));
    EXPECT_TRUE(runTask(promos().getDropdown()).empty());
    EXPECT_FALSE(loading());
}

TEST_F(PromoProviderTest, CreateAndDeleteSetTheirStatesAndDeleteEncodesTheCode)
{
    const PromoModel promo = PromoModel::fromJson(promosamples::giftPromo());
    // One success and one failure are queued for each method, so the second call shows that an
    // earlier loaded state gives way to error.
    server->enqueue("POST", "/api/v1/promos", Reply::json(201, {{"message", "ok"}}));
    server->enqueue("POST", "/api/v1/promos", Reply::json(500, {{"message", "Database mati"}}));
    server->enqueue("DELETE", "/api/v1/promos", Reply::json(200, {{"message", "ok"}}));
    server->enqueue("DELETE", "/api/v1/promos", Reply::json(400, {{"message", "Promo sudah dipakai"}}));

    runTask(promos().createPromo(promo));
    EXPECT_EQ(promos().createState(), RequestState::loaded);
    EXPECT_EQ(server->requestsTo("POST", "/api/v1/promos")[0].json(), promo.toJson());
    runTask(promos().createPromo(promo));
    EXPECT_EQ(promos().createState(), RequestState::error);
    EXPECT_TRUE(waitForToast("[ 500 ]   Database mati"));

    // The space, &, = and # must be percent-encoded. Sent raw, the & would start a second
    // parameter and the # would cut off the rest of the query as a fragment.
    runTask(promos().deletePromo(QStringLiteral("PR 1&x=2#")));
    EXPECT_EQ(promos().deleteState(), RequestState::loaded);
    EXPECT_EQ(server->requestsTo("DELETE", "/api/v1/promos")[0].query, "kode_promo=PR%201%26x%3D2%23");
    runTask(promos().deletePromo(QStringLiteral("PR00001")));
    EXPECT_EQ(promos().deleteState(), RequestState::error);
    // Still the error of the second create: the successful delete in between did not reset it, so
    // the two states are kept apart.
    EXPECT_EQ(promos().createState(), RequestState::error);
    EXPECT_FALSE(loading());
}

TEST_F(PromoProviderTest, UpdatePutsTheWholePromotionOnTheCollection)
{
    server->on("PUT", "/api/v1/promos", Reply::json(200, {{"message", "ok"}}));
    const PromoModel promo = PromoModel::fromJson(promosamples::percentPromo());
    runTask(promos().updatePromo(promo));
    const auto puts = server->requestsTo("PUT", "/api/v1/promos");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].json(), promo.toJson());
    // An update moves neither of these two states; both are still at their starting value.
    EXPECT_EQ(promos().createState(), RequestState::empty);
    EXPECT_EQ(promos().deleteState(), RequestState::empty);
    EXPECT_FALSE(loading());
}

TEST_F(PromoProviderTest, TheReferenceCartHoldsEachItemOnceAndEditModeOnlyReplaces)
{
    QSignalSpy notified(&items(), &ItemProvider::promoCartsChanged);
    const BarangModel soap = item("a", "001");
    const BarangModel shampoo = item("b", "002");
    items().addCartPromo({soap, 2}, false);
    items().addCartPromo({shampoo, 1}, false);
    // Adding the soap again sets its quantity to 5, not 2 + 5 = 7, and the line keeps its place at
    // index 0.
    items().addCartPromo({soap, 5}, false);
    ASSERT_EQ(items().cartPromo().size(), 2u);
    EXPECT_EQ(items().cartPromo()[0], (BarangModelPromoTemp{soap, 5}));

    // With true as the second argument the call can change a line but not add one: the shampoo
    // goes from 1 to 4, and the third item, which is not in the cart, is ignored.
    items().addCartPromo({shampoo, 4}, true);
    items().addCartPromo({item("c", "003"), 1}, true);
    ASSERT_EQ(items().cartPromo().size(), 2u);
    EXPECT_EQ(items().cartPromo()[1].qty, 4);

    items().removeCartPromo(soap);
    ASSERT_EQ(items().cartPromo().size(), 1u);
    EXPECT_EQ(items().cartPromo()[0].barangModel, shampoo);
    items().removeAllCartPromo();
    EXPECT_TRUE(items().cartPromo().empty());
    // Five adds, one removal and one clearing make 7. The add that changed nothing is among them,
    // so a listener cannot take the signal as proof of a change.
    EXPECT_EQ(notified.count(), 7);
}

TEST_F(PromoProviderTest, TheGiftCartReplacesAnItemOfTheSameItemCode)
{
    BarangModel towel = item("a", "001");
    // The copy differs from the towel in its name alone. A cart that compared whole items would
    // keep both and end with 3 lines; here the new one takes the old one's place at index 0.
    BarangModel renamed = towel;
    renamed.namaBarang = QStringLiteral("HANDUK BARU");
    items().addCartHadiah(towel);
    items().addCartHadiah(item("b", "002"));
    items().addCartHadiah(renamed);
    ASSERT_EQ(items().cartHadiah().size(), 2u);
    EXPECT_EQ(items().cartHadiah()[0].namaBarang, "HANDUK BARU");
    items().removeCartHadiah(renamed);
    ASSERT_EQ(items().cartHadiah().size(), 1u);
    EXPECT_EQ(items().cartHadiah()[0].kodeBarang, "002");
    items().removeAllCartHadiah();
    EXPECT_TRUE(items().cartHadiah().empty());
}

} // namespace
