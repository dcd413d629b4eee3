#include "item_samples.h"

#include "domain/models/barang_model.h"
#include "utility/search_text.h"

#include <gtest/gtest.h>

using itemsamples::itemJson;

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
    auto missing = itemJson();
    missing.erase("nama_supplier");
    auto null = itemJson();
    null["nama_supplier"] = nullptr;
    EXPECT_EQ(BarangModel::fromJson(missing).namaSupplier, "-");
    EXPECT_EQ(BarangModel::fromJson(null).namaSupplier, "-");
}

TEST(BarangModelTest, AMissingKeyOrAWrongKindFailsTheWholeRead)
{
    for (const char *key :
         {"_id", "kode_barang", "barcode", "nama_barang", "kode_sub_kategori", "kode_supplier", "harga_beli",
          "qty", "harga_jual", "disc_jual", "disc_rp", "harga_disc", "kode_satuan", "gambar"}) {
        auto json = itemJson();
        json.erase(key);
        EXPECT_ANY_THROW(BarangModel::fromJson(json)) << "without " << key;
    }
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
    EXPECT_ANY_THROW(BarangModel::fromJson(nlohmann::json::array()));
}

TEST(BarangModelTest, WritesThirteenKeysForAddAndTwelveForEditInOrder)
{
    auto json = itemJson();
    json["disc_jual"] = "12";
    const BarangModel item = BarangModel::fromJson(json);
    EXPECT_EQ(item.toJson().dump(),
              R"({"kode_barang":"00125","barcode":"89910000125","nama_barang":"SABUN MANDI",)"
              R"("kode_sub_kategori":"SUB01","kode_supplier":"SUP01","harga_beli":8000,"qty":12,)"
              R"("harga_jual":10000,"disc_jual":12.0,"disc_rp":1000,"harga_disc":9000,"kode_satuan":"PCS",)"
              R"("gambar":"-"})");
    EXPECT_EQ(item.toJsonEdit().dump(),
              R"({"barcode":"89910000125","nama_barang":"SABUN MANDI",)"
              R"("kode_sub_kategori":"SUB01","kode_supplier":"SUP01","harga_beli":8000,"qty":12,)"
              R"("harga_jual":10000,"disc_jual":12.0,"disc_rp":1000,"harga_disc":9000,"kode_satuan":"PCS",)"
              R"("gambar":"-"})");
}

TEST(BarangModelTest, EqualityAndSearchCoverTheTwelveValuesOnly)
{
    const BarangModel item = BarangModel::fromJson(itemJson());
    EXPECT_EQ(searchtext::of(item.comparisonValues()),
              "[89910000125, sabun mandi, 00125, sub01, sup01, pcs, 8000, 9000, 10000, 10.0, 1000, 12]");
    EXPECT_EQ(item.toString(), "89910000125 / SABUN MANDI");

    BarangModel other = item;
    other.id = "i2";
    other.gambar = "/foto.png";
    other.namaSupplier = "LAIN";
    EXPECT_EQ(item, other);
    other.qty = 13;
    EXPECT_FALSE(item == other);
    other = item;
    other.discJual = 10.5;
    EXPECT_FALSE(item == other);
}
