/*
 * Checks how an item record is read from JSON, written back, compared and turned into search text,
 * and how the list reader treats a whole response body. The record tests start from the sample
 * itemJson(), change single keys, and look at what BarangModel::fromJson() gives or whether it
 * throws. The list tests call service::readList on bytes put together as text, since broken JSON
 * cannot be held in a json value. There a refusal shows as an empty result, not as an exception.
 */
#include "item_samples.h"

#include "domain/models/barang_model.h"
#include "domain/models/satuan_model.h"
#include "domain/services/service_support.h"
#include "utility/search_text.h"

#include <gtest/gtest.h>

using itemsamples::itemJson;

// The literals repeat the defaults of itemJson(), so the two must change together. The item code
// is text: read as a number, "00125" would lose its leading zeros.
TEST(BarangModelTest, ReadsEveryMemberAndDropsTheNamesItDoesNotKeep)
{
    const BarangModel item = BarangModel::fromJson(itemJson());
    EXPECT_EQ(item.id, "i1");
    EXPECT_EQ(item.kodeBarang, "00125");
    EXPECT_EQ(item.barcode, "89910000125");
    EXPECT_EQ(item.namaBarang, "SABUN MANDI");
    EXPECT_EQ(item.kodeSubKategori, "SUB01");
    EXPECT_EQ(item.kodeSupplier, "SUP01");
    EXPECT_EQ(item.namaSupplier, "PT SUMBER");
    EXPECT_EQ(item.hargaBeli, 8000);
    EXPECT_EQ(item.qty, 12);
    EXPECT_EQ(item.hargaJual, 10000);
    EXPECT_DOUBLE_EQ(item.discJual, 10.0);
    EXPECT_EQ(item.discRp, 1000);
    EXPECT_EQ(item.hargaDisc, 9000);
    EXPECT_EQ(item.kodeSatuan, "PCS");
    EXPECT_EQ(item.gambar, "-");
}

TEST(BarangModelTest, DiscountPercentIsANumberOrANumericText)
{
    // Each case gives the JSON value, the double it reads as and the text made from it. Whole
    // percents keep one decimal (10 and "10" both give "10.0", 100000 gives "100000.0"), while
    // 12.5 stays "12.5".
    const struct {
        nlohmann::json value;
        double read;
        const char *text;
    } cases[] = {
        {10, 10.0, "10.0"}, {10.5, 10.5, "10.5"}, {"12.5", 12.5, "12.5"}, {"10", 10.0, "10.0"},
        {0, 0.0, "0.0"},    {12, 12.0, "12.0"},   {0.1, 0.1, "0.1"},      {100000, 100000.0, "100000.0"}};
    for (const auto &c : cases) {
        auto json = itemJson();
        json["disc_jual"] = c.value;
        const BarangModel item = BarangModel::fromJson(json);
        EXPECT_DOUBLE_EQ(item.discJual, c.read) << c.value;
        EXPECT_EQ(item.discJualText(), c.text) << c.value;
    }
}

TEST(BarangModelTest, MissingOrNullSupplierNameReadsAsDash)
{
    // An absent key and a null value are different cases in JSON, so both are tried.
    auto missing = itemJson();
    missing.erase("nama_supplier");
    auto null = itemJson();
    null["nama_supplier"] = nullptr;
    EXPECT_EQ(BarangModel::fromJson(missing).namaSupplier, "-");
    EXPECT_EQ(BarangModel::fromJson(null).namaSupplier, "-");
}

TEST(BarangModelTest, AMissingKeyOrAWrongKindFailsTheWholeRead)
{
    // These fourteen keys are required. nama_supplier is not among them because its absence reads
    // as "-".
    for (const char *key :
         {"_id", "kode_barang", "barcode", "nama_barang", "kode_sub_kategori", "kode_supplier", "harga_beli",
          "qty", "harga_jual", "disc_jual", "disc_rp", "harga_disc", "kode_satuan", "gambar"}) {
        auto json = itemJson();
        json.erase(key);
        EXPECT_ANY_THROW(BarangModel::fromJson(json)) << "without " << key;
    }
    // Amounts and the quantity must be JSON integers: the text "8000" is refused, and 1.5 is not
    // cut down to 1. A percent given as text must be a number from end to end, so "10%" does not
    // read as 10, and "nan" is refused too. nama_supplier may be null, but not a number.
    const std::pair<const char *, nlohmann::json> wrong[] = {
        {"harga_beli", "8000"},   {"qty", 1.5},         {"harga_jual", nullptr},
        {"disc_jual", "abc"},     {"disc_jual", ""},    {"disc_jual", "10%"},
        {"disc_jual", nullptr},   {"disc_jual", "nan"}, {"_id", 7},
        {"nama_barang", nullptr}, {"nama_supplier", 5}, {"gambar", false}};
    for (const auto &[key, value] : wrong) {
        auto json = itemJson();
        json[key] = value;
        EXPECT_ANY_THROW(BarangModel::fromJson(json)) << key << " = " << value;
    }
    // An item is an object; a list fails even though no key has been looked up yet.
    EXPECT_ANY_THROW(BarangModel::fromJson(nlohmann::json::array()));
}

TEST(BarangModelTest, WritesThirteenKeysForAddAndTwelveForEditInOrder)
{
    auto json = itemJson();
    // The percent comes in as the text "12" and goes out as the number 12.0, so the form it
    // arrived in is not kept.
    json["disc_jual"] = "12";
    const BarangModel item = BarangModel::fromJson(json);
    // Comparing the dumped text pins the key order and the number format as well as the values.
    // The id and the supplier's name are not written.
    EXPECT_EQ(item.toJson().dump(),
              R"({"kode_barang":"00125","barcode":"89910000125","nama_barang":"SABUN MANDI",)"
              R"("kode_sub_kategori":"SUB01","kode_supplier":"SUP01","harga_beli":8000,"qty":12,)"
              R"("harga_jual":10000,"disc_jual":12.0,"disc_rp":1000,"harga_disc":9000,"kode_satuan":"PCS",)"
              R"("gambar":"-"})");
    // The edit form differs by one key: kode_barang is left out.
    EXPECT_EQ(item.toJsonEdit().dump(),
              R"({"barcode":"89910000125","nama_barang":"SABUN MANDI",)"
              R"("kode_sub_kategori":"SUB01","kode_supplier":"SUP01","harga_beli":8000,"qty":12,)"
              R"("harga_jual":10000,"disc_jual":12.0,"disc_rp":1000,"harga_disc":9000,"kode_satuan":"PCS",)"
              R"("gambar":"-"})");
}

TEST(BarangModelTest, EqualityAndSearchCoverTheTwelveValuesOnly)
{
    const BarangModel item = BarangModel::fromJson(itemJson());
    // The values come in a fixed order, in lower case, with amounts free of thousands separators
    // and the percent in its one-decimal form.
    EXPECT_EQ(searchtext::of(item.comparisonValues()),
              "[89910000125, sabun mandi, 00125, sub01, sup01, pcs, 8000, 9000, 10000, 10.0, 1000, 12]");
    EXPECT_EQ(item.toString(), "89910000125 / SABUN MANDI");

    BarangModel other = item;
    // Id, picture and supplier name are outside the twelve values, so changing the three together
    // still leaves the items equal.
    other.id = "i2";
    other.gambar = "/foto.png";
    other.namaSupplier = "LAIN";
    EXPECT_EQ(item, other);
    other.qty = 13;
    EXPECT_FALSE(item == other);
    // Starts again from the original; with qty still at 13 the next check would hold whatever the
    // percent did.
    other = item;
    other.discJual = 10.5;
    EXPECT_FALSE(item == other);
}

// The list reader parses the bytes on demand, yet refuses what a full parse refuses: the whole
// body, the keys an item does not keep included.
TEST(BarangModelTest, TheListReaderRefusesWhatAFullParseRefuses)
{
    // withExtra() cuts the closing brace off this text and adds one more key, so withExtra("01")
    // gives the sample item with "extra":01 at its end, inside a list.
    const std::string item = itemsamples::itemJson().dump();
    const auto withExtra = [&item](const std::string &value) {
        return "[" + item.substr(0, item.size() - 1) + R"(,"extra":)" + value + "}]";
    };
    // Ends as 300 lists inside each other around a 1. The text is well formed, so depth is the one
    // reason to refuse it.
    std::string deep = "1";
    for (int level = 0; level < 300; ++level)
        deep = "[" + deep + "]";
    const struct {
        const char *name;
        std::string body;
        int items; // -1: refused
    } cases[] = {
        {"empty list", "[]", 0},
        {"two items and spaces", " [" + item + " , " + item + "]\n", 2},
        {"nested extra value", withExtra(R"({"a":[1,2.5,-3e2,"x\u00e9",true,false,null,{}]})"), 1},
        {"text after the list", "[" + item + "] 1", -1},
        {"second list after", "[][]", -1},
        {"list cut short", "[" + item, -1},
        {"object, not a list", item, -1},
        {"nothing", "", -1},
        {"element not an item", "[1]", -1},
        {"trailing comma", "[" + item + ",]", -1},
        {"broken literal in an extra key", withExtra("tru"), -1},
        {"bad escape in an extra key", withExtra(R"("\x")"), -1},
        {"number too large in an extra key", withExtra("1e400"), -1},
        {"bad number in an extra key", withExtra("01"), -1},
        {"lone surrogate in an extra key", withExtra(R"("\ud800")"), -1},
        {"control character in a text", withExtra("\"a\tb\""), -1},
        {"not UTF-8", withExtra("\"\xff\""), -1},
        {"nesting past the limit", withExtra(deep), -1},
    };
    for (const auto &c : cases) {
        const auto read = service::readList<BarangModel>(QByteArray::fromStdString(c.body));
        // A refusal has no value at all, which differs from an empty list: "[]" must give a value
        // of size 0.
        if (c.items < 0) {
            EXPECT_FALSE(read) << c.name;
        } else {
            ASSERT_TRUE(read) << c.name;
            EXPECT_EQ(int(read->size()), c.items) << c.name;
        }
    }
}

TEST(BarangModelTest, TheListReaderTakesEscapedKeysAndTheLastOfTwinKeys)
{
    const std::string item = itemsamples::itemJson().dump();
    // "nama_barang" spelled with an escape, then given again.
    const std::string body =
        "[" + item.substr(0, item.size() - 1) + R"(,"nama\u005fbarang":"TEH","nama_supplier":null}])";
    const auto read = service::readList<BarangModel>(QByteArray::fromStdString(body));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->front().namaBarang, "TEH");
    EXPECT_EQ(read->front().namaSupplier, "-");
    EXPECT_EQ(read->front().hargaJual, 10000);
}

// Records without a reader of their own go through the same list walk, element by element.
TEST(BarangModelTest, OtherRecordsShareTheListWalk)
{
    const std::string unit = R"({"_id":"u1","kode_satuan":"PCS","nama_satuan":"PIECES"})";
    EXPECT_TRUE(service::readList<SatuanModel>(QByteArray::fromStdString("[" + unit + "]")));
    // One good record does not save the list: text after it, or a broken second element, refuses
    // the whole body.
    EXPECT_FALSE(service::readList<SatuanModel>(QByteArray::fromStdString("[" + unit + "] x")));
    EXPECT_FALSE(service::readList<SatuanModel>(QByteArray::fromStdString("[" + unit + ",tru]")));
    const auto both =
        service::readList<SatuanModel>(QByteArray::fromStdString("[" + unit + "," + unit + "]"));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->size(), 2u);
}
