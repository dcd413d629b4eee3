/*
 * Checks how a promotion is read from the server's JSON and written back, starting from the
 * samples in promosamples. Reading and writing use different keys: what arrives as _id, status and
 * list_promo leaves as kode_promo, is_active and list_hadiah, so written JSON is not valid input
 * for fromJson. The failure cases change one key of a good sample at a time, so an exception can
 * be traced to that key.
 */
#include "promo_samples.h"

#include "domain/models/promo_model.h"

#include <gtest/gtest.h>

using Json = nlohmann::ordered_json;

namespace
{

TEST(PromoModelTest, ReadsTheServerKeysAndWritesTheTwelveKeysInOrder)
{
    const PromoModel promo = PromoModel::fromJson(promosamples::giftPromo());
    EXPECT_EQ(promo.kodePromo, "PR00001");
    EXPECT_TRUE(promo.isActive);
    EXPECT_EQ(promo.used, 7);
    ASSERT_EQ(promo.listBarang.size(), 2u);
    EXPECT_EQ(promo.listBarang[0].qty, 2);
    ASSERT_EQ(promo.listHadiah.size(), 1u);
    EXPECT_FALSE(promo.listHadiah[0].qty.has_value());
    EXPECT_EQ(promo.toString(), "PR00001 | BELI 2 GRATIS 1");

    // The dumped texts are compared, so a key out of place fails the test as well as a wrong
    // value. The count of uses, the item names and the prices are read but not written, and the
    // gift line has no qty key because its quantity is absent.
    const Json expected = Json::parse(R"({"kode_promo":"PR00001","deskripsi":"BELI 2 GRATIS 1","quantity":1,
        "is_active":true,"type":"Barang","type_promo":"Rp","value_promo":null,"kuota":100,"batas_kuota":200,
        "berlaku_promo":"2031-07-03","list_barang":[{"barcode":"00125","qty":2},{"barcode":"00126","qty":1}],
        "list_hadiah":[{"barcode":"8991001"}]})");
    EXPECT_EQ(promo.toJson().dump(), expected.dump());
}

TEST(PromoModelTest, AbsentOptionalsAndListsReadAsAbsentAndEmpty)
{
    Json json = promosamples::giftPromo();
    json.erase("list_barang");
    json.erase("list_promo");
    json.erase("type_promo");
    json.erase("value_promo");
    const PromoModel promo = PromoModel::fromJson(json);
    EXPECT_TRUE(promo.listBarang.empty());
    EXPECT_TRUE(promo.listHadiah.empty());
    const Json written = promo.toJson();
    // Absent optionals are still written, as explicit nulls, and absent lists as empty arrays.
    // at() would throw if a key were dropped.
    EXPECT_TRUE(written.at("type_promo").is_null());
    EXPECT_TRUE(written.at("value_promo").is_null());
    EXPECT_EQ(written.at("list_barang"), Json::array());
    EXPECT_EQ(written.at("list_hadiah"), Json::array());
}

TEST(PromoModelTest, AMissingOrWrongRequiredValueMakesThePromotionUnreadable)
{
    // A nullptr here means that the key is erased, not that it is sent as null. The other rows
    // keep the key but give it a wrong type, such as 1.5 for a whole number.
    const std::vector<std::pair<std::string, Json>> cases = {
        {"_id", nullptr}, {"status", nullptr},         {"status", "true"},       {"kuota", "100"},
        {"used", 1.5},    {"berlaku_promo", 20310703}, {"list_barang", "00125"},
    };
    for (const auto &[key, value] : cases) {
        Json json = promosamples::giftPromo();
        if (value.is_null())
            json.erase(key);
        else
            json[key] = value;
        EXPECT_ANY_THROW(PromoModel::fromJson(json)) << key << " = " << value.dump();
    }
    Json lineWithoutName = promosamples::giftPromo();
    lineWithoutName["list_promo"][0].erase("nama_barang");
    EXPECT_ANY_THROW(PromoModel::fromJson(lineWithoutName));
}

TEST(PromoModelTest, EqualityLeavesOutTheUsesAndCopyWithReplacesOnlyWhatItIsGiven)
{
    const PromoModel promo = PromoModel::fromJson(promosamples::giftPromo());
    PromoModel usedMore = promo;
    // 99 uses against 7 still compare equal, because the count is left out of equality.
    usedMore.used = 99;
    EXPECT_EQ(promo, usedMore);
    PromoModel otherFlag = promo;
    otherFlag.isActive = false;
    EXPECT_NE(promo, otherFlag);

    // An argument of nullopt, or one left off at the end, keeps the old value: batasKuota stays
    // 200 and the gifts stay as they were.
    const PromoModel changed = promo.copyWith(QStringLiteral("BARU"), 5, std::nullopt,
                                              std::vector<BarangPromoModel>{promo.listBarang[1]});
    EXPECT_EQ(changed.deskripsi, "BARU");
    EXPECT_EQ(changed.kuota, 5);
    EXPECT_EQ(changed.batasKuota, 200);
    EXPECT_EQ(changed.listBarang, std::vector<BarangPromoModel>{promo.listBarang[1]});
    EXPECT_EQ(changed.listHadiah, promo.listHadiah);
    EXPECT_EQ(changed.used, 7);
    EXPECT_EQ(promo.listBarang[0].copyWith(9).qty, 9);
}

} // namespace
