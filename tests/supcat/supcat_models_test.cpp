/*
 * Checks how suppliers and categories are read from server JSON, compared and written back, with
 * no page or network involved. Two builders give complete, valid JSON, and the tests change single
 * keys of it to reach one rule at a time. A supplier needs text under each key, while a category
 * accepts a missing name or status but not a missing code or child list. Written forms are
 * compared as dumped strings, so key order counts as much as the values.
 */
#include "domain/models/kategori_model.h"
#include "domain/models/supplier_model.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

// The values all differ, so a field read from the wrong key shows up in the comparisons.
nlohmann::json supplierJson()
{
    return {{"_id", "s1"},
            {"kode_supplier", "SUP01"},
            {"nama_supplier", "PT MAJU"},
            {"contact_person", "BUDI"},
            {"handphone", "0811"},
            {"alamat_1", "JL. A"},
            {"alamat_2", "BLOK B"},
            {"kota", "BANDUNG"},
            {"telepon", "0221"},
            {"fax", "0222"},
            {"email", "A@B.CO"}};
}

// A leaf still carries an empty child list, because a node without one is refused. Children are
// objects, so nlohmann reads a braced list of them as an array and not as key and value pairs.
nlohmann::json modelNode(const char *code, nlohmann::json children = nlohmann::json::array())
{
    return {{"status", true},
            {"kode_kategori", code},
            {"nama_kategori", std::string("NAMA ") + code},
            {"sub_kategori", std::move(children)}};
}

TEST(SupplierModelTest, ReadsAllElevenKeysAndWritesTenInServerOrder)
{
    const SupplierModel supplier = SupplierModel::fromJson(supplierJson());
    EXPECT_EQ(supplier.id, "s1");
    EXPECT_EQ(supplier.alamat2, "BLOK B");
    EXPECT_EQ(supplier.email, "A@B.CO");
    // The id is read but not written.
    EXPECT_EQ(
        supplier.toJson().dump(),
        R"({"kode_supplier":"SUP01","nama_supplier":"PT MAJU","contact_person":"BUDI","handphone":"0811",)"
        R"("alamat_1":"JL. A","alamat_2":"BLOK B","email":"A@B.CO","fax":"0222","kota":"BANDUNG",)"
        R"("telepon":"0221"})");
    EXPECT_EQ(supplier.toString(), "SUP01 / PT MAJU");
    EXPECT_EQ(supplier.comparisonValues(), QStringList({"SUP01", "PT MAJU", "BUDI", "0811", "JL. A", "BLOK B",
                                                        "A@B.CO", "0222", "BANDUNG", "0221"}));
}

TEST(SupplierModelTest, EveryKeyIsRequiredText)
{
    const nlohmann::json complete = supplierJson();
    // Each round changes fresh copies and leaves the object being iterated intact, since erasing
    // from it would break the loop.
    for (const auto &[key, value] : complete.items()) {
        nlohmann::json missing = supplierJson();
        missing.erase(key);
        EXPECT_ANY_THROW(SupplierModel::fromJson(missing)) << key;
        nlohmann::json wrongKind = supplierJson();
        // A number is refused and not turned into text.
        wrongKind[key] = 5;
        EXPECT_ANY_THROW(SupplierModel::fromJson(wrongKind)) << key;
    }
}

TEST(SupplierModelTest, EqualityIgnoresTheIdOnly)
{
    const SupplierModel a = SupplierModel::fromJson(supplierJson());
    SupplierModel b = a;
    // A different id leaves the two equal; one changed value is enough to part them.
    b.id = "other";
    EXPECT_EQ(a, b);
    b.telepon = "9";
    EXPECT_NE(a, b);
}

TEST(KategoriModelTest, ReadsTheTreeToAnyDepthWithDefaults)
{
    nlohmann::json json =
        modelNode("A", {modelNode("A1", {modelNode("A11", {modelNode("A111")})}), modelNode("A2")});
    // A2 loses its name and status, and A1 gets a null status. The name falls back to "-", and a
    // missing and a null status both read as false.
    json["sub_kategori"][1].erase("nama_kategori");
    json["sub_kategori"][1].erase("status");
    json["sub_kategori"][0]["status"] = nullptr;

    const KategoriModel root = KategoriModel::fromJson(json);
    EXPECT_TRUE(root.status);
    EXPECT_FALSE(root.parentKategori.has_value());
    ASSERT_EQ(root.subKategori.size(), 2u);
    EXPECT_FALSE(root.subKategori[0].status);
    EXPECT_EQ(root.subKategori[0].subKategori[0].subKategori[0].kodeKategori, "A111");
    EXPECT_EQ(root.subKategori[1].namaKategori, "-");
    EXPECT_FALSE(root.subKategori[1].status);
    EXPECT_EQ(root.toString(), "A / NAMA A");
}

TEST(KategoriModelTest, UnreadableNodesFailAtAnyDepth)
{
    // Puts the node two levels below the root, so an error there has to travel up through the
    // recursion.
    const auto withChild = [](nlohmann::json child) {
        return modelNode("A", {modelNode("A1", {std::move(child)})});
    };
    nlohmann::json noCode = modelNode("X");
    noCode.erase("kode_kategori");
    nlohmann::json noChildren = modelNode("X");
    noChildren.erase("sub_kategori");
    nlohmann::json childrenNotList = modelNode("X");
    childrenNotList["sub_kategori"] = "none";
    // Null passes as a status, but text does not.
    nlohmann::json statusText = modelNode("X");
    statusText["status"] = "yes";
    for (const auto &bad : {noCode, noChildren, childrenNotList, statusText}) {
        EXPECT_ANY_THROW(KategoriModel::fromJson(bad)) << bad.dump();
        EXPECT_ANY_THROW(KategoriModel::fromJson(withChild(bad))) << bad.dump();
    }
}

TEST(KategoriModelTest, WritesThreeFormsAndNeverStatusOrChildren)
{
    // Status and a child are set on purpose: their absence from the three outputs then shows that
    // they are left out.
    KategoriModel built{
        .status = true, .kodeKategori = "K9", .namaKategori = "SABUN", .parentKategori = "K1"};
    built.subKategori.push_back(KategoriModel::fromJson(modelNode("K91")));
    EXPECT_EQ(built.toJson().dump(),
              R"({"kode_kategori":"K9","nama_kategori":"SABUN","parent_kategori":"K1"})");
    EXPECT_EQ(built.toJsonEdit().dump(), R"({"kode_kategori":"K9","nama_kategori":"SABUN"})");
    EXPECT_EQ(built.toJsonDelete().dump(), R"({"kode_kategori":"K9"})");
    // A category without a parent is written with "-" in its place.
    built.parentKategori.reset();
    EXPECT_EQ(built.toJson()["parent_kategori"], "-");
}

TEST(KategoriModelTest, EqualityComparesChildrenRecursivelyButNotStatus)
{
    const KategoriModel a = KategoriModel::fromJson(modelNode("A", {modelNode("A1", {modelNode("A11")})}));
    KategoriModel b = a;
    // Status is changed at the root and two levels down without effect; the name changed at that
    // same depth is noticed.
    b.status = false;
    b.subKategori[0].subKategori[0].status = false;
    EXPECT_EQ(a, b);
    b.subKategori[0].subKategori[0].namaKategori = "LAIN";
    EXPECT_NE(a, b);
    KategoriModel c = a;
    // An unset parent and "-" count as different here, although toJson writes "-" for the unset
    // one.
    c.parentKategori = "-";
    EXPECT_NE(a, c);
}

TEST(KategoriModelTest, SearchTextCoversTheWholeSubtreeLowerCased)
{
    nlohmann::json json = modelNode("A", {modelNode("A1", {modelNode("DEEP")})});
    // The deep node is inactive and still adds its text to the root's search text.
    json["sub_kategori"][0]["sub_kategori"][0]["status"] = false;
    const QString text = KategoriModel::fromJson(json).searchText();
    EXPECT_TRUE(text.contains("nama deep"));
    EXPECT_TRUE(text.contains("a1"));
    EXPECT_FALSE(text.contains("DEEP"));
}

} // namespace
