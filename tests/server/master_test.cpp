/*
 * Checks the create, edit and delete rules of the master data (units, conditions, banks, accounts,
 * suppliers, categories and items) through the HTTP API. Each test seeds the store, logs in and
 * hands run() a table of requests with the status and message text expected of them. The rows
 * share one store and build on each other: a duplicate is refused because an earlier row added the
 * original, so their order matters. Ids are not known beforehand, so a test reads the list between
 * two tables and puts the id it finds into the paths of the second.
 */
#include "bodies.h"
#include "cases.h"

// The refused rows leave RIM as the first row made it. Unit 1 comes from the seed and is in use,
// which is why its delete is refused. An id that is not a number gets 404, just like an unknown
// one.
TEST_P(ServerTest, UnitCases)
{
    seed();
    login();
    run({
        {"add", "POST", "/api/v1/unit", R"({"kode_satuan":"RIM","nama_satuan":"RIM KERTAS"})", 201, ""},
        {"duplicate code", "POST", "/api/v1/unit", R"({"kode_satuan":"RIM","nama_satuan":"LAIN"})", 400,
         "sudah ada"},
        {"empty code", "POST", "/api/v1/unit", R"({"kode_satuan":"","nama_satuan":"X"})", 400, "Kode Satuan"},
        {"missing name", "POST", "/api/v1/unit", R"({"kode_satuan":"ABC"})", 400, "nama_satuan"},
        {"code is a number", "POST", "/api/v1/unit", R"({"kode_satuan":5,"nama_satuan":"X"})", 400,
         "kode_satuan"},
        {"malformed", "POST", "/api/v1/unit", R"({"kode_satuan":)", 400, "JSON"},
        {"edit unknown id", "PUT", "/api/v1/unit/9999", R"({"kode_satuan":"RIM","nama_satuan":"X"})", 404,
         ""},
        {"edit bad id", "PUT", "/api/v1/unit/abc", R"({"kode_satuan":"RIM","nama_satuan":"X"})", 404, ""},
        {"delete unknown", "DELETE", "/api/v1/unit/9999", "", 404, ""},
        {"delete unit in use", "DELETE", "/api/v1/unit/1", "", 400, "Satuan masih dipakai"},
    });
    const json units = get("/api/v1/unit").data();
    std::string rimId;
    for (const json &u : units)
        if (u["kode_satuan"] == "RIM") rimId = u["_id"];
    // With an empty id the paths below would end in a bare slash and fail for a reason that has
    // nothing to do with the cases.
    ASSERT_FALSE(rimId.empty());
    run({
        {"edit", "PUT", "/api/v1/unit/" + rimId, R"({"kode_satuan":"RIM","nama_satuan":"RIM BARU"})", 200,
         ""},
        {"delete unused", "DELETE", "/api/v1/unit/" + rimId, "", 200, ""},
        {"delete again", "DELETE", "/api/v1/unit/" + rimId, "", 404, ""},
    });
}

// The bank BSI has to be added before the account that names it; the same account request with the
// unknown bank XXX is refused. An account number must be JSON text: "77" passes and 77 does not.
TEST_P(ServerTest, ConditionBankAndAccountCases)
{
    seed();
    login();
    run({
        {"add condition", "POST", "/api/v1/condition", R"({"kondisi":"PECAH"})", 201, ""},
        {"empty condition", "POST", "/api/v1/condition", R"({"kondisi":""})", 400, ""},
        {"delete unknown condition", "DELETE", "/api/v1/condition/999", "", 404, ""},
        {"add bank", "POST", "/api/v1/banks", R"({"kode_bank":"BSI","nama_bank":"BANK SYARIAH"})", 201, ""},
        {"duplicate bank", "POST", "/api/v1/banks", R"({"kode_bank":"BSI","nama_bank":"X"})", 400,
         "sudah ada"},
        {"account of unknown bank", "POST", "/api/v1/bank_accounts",
         R"({"kode_bank":"XXX","atas_nama":"A","no_rekening":"1"})", 400, "tidak ditemukan"},
        {"account", "POST", "/api/v1/bank_accounts",
         R"({"kode_bank":"BSI","atas_nama":"TOKO","no_rekening":"77"})", 201, ""},
        {"account number not text", "POST", "/api/v1/bank_accounts",
         R"({"kode_bank":"BSI","atas_nama":"TOKO","no_rekening":77})", 400, ""},
        {"edit unknown account", "PUT", "/api/v1/bank_accounts/999",
         R"({"kode_bank":"BSI","atas_nama":"A","no_rekening":"1"})", 404, ""},
    });
    const json accounts = get("/api/v1/bank_accounts").data();
    // Only one account request was accepted, and the list ends with the newest, so this is that
    // account.
    const json last = accounts.back();
    // The request carried only the code BSI. The name comes from the bank as first added, not from
    // the refused duplicate named X.
    EXPECT_EQ(last["nama_bank"], "BANK SYARIAH");
    const std::string id = last["_id"];
    // Also moves the account to another bank, BCA, which has to come from the seed.
    run({
        {"edit account", "PUT", "/api/v1/bank_accounts/" + id,
         R"({"kode_bank":"BCA","atas_nama":"TOKO","no_rekening":"78"})", 200, ""},
        {"delete account", "DELETE", "/api/v1/bank_accounts/" + id, "", 200, ""},
    });
    // A condition used by a movement cannot be deleted while no twin carries its text.
    const json conditions = get("/api/v1/condition").data();
    // Looked up by its text rather than by a fixed id, so the order of the seeded conditions does
    // not matter.
    std::string rusak;
    for (const json &c : conditions)
        if (c["kondisi"] == "RUSAK") rusak = c["_id"];
    ASSERT_FALSE(rusak.empty());
    run({{"delete condition in use", "DELETE", "/api/v1/condition/" + rusak, "", 400, "masih dipakai"}});
}

TEST_P(ServerTest, SupplierCases)
{
    seed();
    login();
    // The code "-" asks the server to choose the next free one, checked below as SUP0006.
    const json supplier{{"kode_supplier", "-"},    {"nama_supplier", "PT BARU"},
                        {"contact_person", "ANI"}, {"handphone", "0812"},
                        {"alamat_1", "JL. A"},     {"alamat_2", ""},
                        {"email", "A@B.C"},        {"fax", ""},
                        {"kota", "BOGOR"},         {"telepon", "0812"}};
    run({
        {"add with -", "POST", "/api/v1/suppliers", supplier.dump(), 201, ""},
        {"no name", "POST", "/api/v1/suppliers", R"({"kode_supplier":"-","nama_supplier":""})", 400,
         "Nama Supplier"},
        {"kota not text", "POST", "/api/v1/suppliers",
         R"({"kode_supplier":"-","nama_supplier":"X","kota":1})", 400, "kota"},
        {"duplicate code", "POST", "/api/v1/suppliers", R"({"kode_supplier":"SUP0001","nama_supplier":"X"})",
         400, "sudah ada"},
        {"delete in use", "DELETE", "/api/v1/suppliers/1", "", 400, "masih dipakai"},
        {"edit unknown", "PUT", "/api/v1/suppliers/999", supplier.dump(), 404, ""},
    });
    const json list = get("/api/v1/suppliers").data();
    const json added = list.back();
    EXPECT_EQ(added["kode_supplier"], "SUP0006"); // the seed made SUP0001..SUP0005
    // The ten fields sent plus "_id". A field added to the answer changes this number.
    EXPECT_EQ(added.size(), 11u);
    const std::string id = added["_id"];
    // The copy still carries "-" as its code, and the edit is accepted with it.
    json changed = supplier;
    changed["nama_supplier"] = "PT BARU SEKALI";
    run({
        {"edit", "PUT", "/api/v1/suppliers/" + id, changed.dump(), 200, ""},
        {"delete unused", "DELETE", "/api/v1/suppliers/" + id, "", 200, ""},
    });
}

// Categories are addressed by the code in the body, for DELETE as well, not by an id in the path.
// K99-01 has to go before K99, because a category with children is refused.
TEST_P(ServerTest, CategoryCases)
{
    seed();
    login();
    // The sub category of a seeded item, so that the delete below meets a category that has items.
    const std::string used = get("/api/v1/item").data()[0]["kode_sub_kategori"];
    run({
        {"top level", "POST", "/api/v1/category",
         R"({"kode_kategori":"K99","nama_kategori":"BARU","parent_kategori":"-"})", 201, ""},
        {"child", "POST", "/api/v1/category",
         R"({"kode_kategori":"K99-01","nama_kategori":"ANAK","parent_kategori":"K99"})", 201, ""},
        {"unknown parent", "POST", "/api/v1/category",
         R"({"kode_kategori":"K98","nama_kategori":"X","parent_kategori":"NOPE"})", 400, "tidak ditemukan"},
        {"duplicate", "POST", "/api/v1/category",
         R"({"kode_kategori":"K99","nama_kategori":"X","parent_kategori":"-"})", 400, "sudah ada"},
        {"edit", "PUT", "/api/v1/category", R"({"kode_kategori":"K99","nama_kategori":"BARU SEKALI"})", 200,
         ""},
        {"edit unknown", "PUT", "/api/v1/category", R"({"kode_kategori":"NOPE","nama_kategori":"X"})", 404,
         ""},
        {"delete with children", "DELETE", "/api/v1/category", R"({"kode_kategori":"K99"})", 400,
         "sub kategori"},
        {"delete with items", "DELETE", "/api/v1/category", json{{"kode_kategori", used}}.dump(), 400,
         "masih dipakai"},
        {"delete without code", "DELETE", "/api/v1/category", "{}", 400, "kode_kategori"},
        {"delete child", "DELETE", "/api/v1/category", R"({"kode_kategori":"K99-01"})", 200, ""},
        {"delete parent", "DELETE", "/api/v1/category", R"({"kode_kategori":"K99"})", 200, ""},
    });
    const json tree = get("/api/v1/category").data();
    // K99 and its child are deleted again by now, so the counts are those of the seed: 6 top
    // categories with 4 children each, and 3 below each of those.
    ASSERT_EQ(tree.size(), 6u);
    EXPECT_EQ(tree[0]["kode_kategori"], "K01");
    EXPECT_EQ(tree[0]["sub_kategori"][0]["sub_kategori"][0]["kode_kategori"], "K01-01-01");
    // All levels below the top: 24 + 72 = 96. The next list adds the 6 top ones and has 102.
    EXPECT_EQ(get("/api/v1/category/sub-categories").data().size(), 6u * 4 + 6 * 4 * 3);
    EXPECT_EQ(get("/api/v1/category/all-category").data().size(), 6u + 6 * 4 + 6 * 4 * 3);
}

TEST_P(ServerTest, ItemCases)
{
    seed();
    login();
    const Reply code = get("/api/v1/item/generate-code");
    EXPECT_EQ(code.status, 200);
    // Asking for a code does not reserve it: the item added with "-" further down gets this same
    // BRG000061.
    EXPECT_EQ(code.body, "BRG000061"); // a plain-text body
    json bad = json::parse(itemBody("-", "111"));
    // Barcode 111 is already taken when this body is sent, yet the answer has to name harga_beli:
    // the type of a field is checked before the barcode is compared.
    bad["harga_beli"] = "mahal";
    json noUnit = json::parse(itemBody("-", "112"));
    // Has a barcode of its own, 112, so that the unit is the only thing wrong with it.
    noUnit["kode_satuan"] = "NOPE";
    run({
        {"add with -", "POST", "/api/v1/item", itemBody("-", "111"), 201, ""},
        {"duplicate barcode", "POST", "/api/v1/item", itemBody("-", "111"), 400, "Barcode"},
        {"empty barcode", "POST", "/api/v1/item", itemBody("-", ""), 400, "Barcode"},
        {"duplicate code", "POST", "/api/v1/item", itemBody("BRG000001", "113"), 400, "sudah ada"},
        {"price not a number", "POST", "/api/v1/item", bad.dump(), 400, "harga_beli"},
        {"unknown unit", "POST", "/api/v1/item", noUnit.dump(), 400, "Satuan"},
        {"negative qty", "POST", "/api/v1/item", itemBody("-", "114", -1), 400, ""},
        {"edit unknown", "PUT", "/api/v1/item/99999", itemBody("-", "115"), 404, ""},
        {"delete item with sales", "DELETE", "/api/v1/item/1", "", 400, "tidak dapat dihapus"},
    });
    const json items = get("/api/v1/item").data();
    // 60 seeded items and the single accepted add; a refused row that still stored something would
    // show here.
    ASSERT_EQ(items.size(), 61u);
    const json added = items.back();
    EXPECT_EQ(added["kode_barang"], "BRG000061");
    EXPECT_EQ(added["qty"], 5);
    // 12.5 has an exact binary form, so comparing with == is sound, and it shows that the fraction
    // is kept.
    EXPECT_EQ(added["disc_jual"], 12.5);
    EXPECT_EQ(added["nama_satuan"], "PIECES");
    const std::string id = added["_id"];
    // PUT ignores "qty"; a barcode of another item is refused.
    json edit = json::parse(itemBody("-", "111", 999));
    // An edit is accepted without the item's code. It keeps barcode 111, which is no clash because
    // the item itself holds it.
    edit.erase("kode_barang");
    edit["nama_barang"] = "TEH HIJAU";
    json clash = edit;
    // The barcode of a seeded item.
    clash["barcode"] = "8990001000001";
    run({
        {"edit", "PUT", "/api/v1/item/" + id, edit.dump(), 200, ""},
        {"edit to a used barcode", "PUT", "/api/v1/item/" + id, clash.dump(), 400, "Barcode"},
    });
    const json after = get("/api/v1/item").data().back();
    EXPECT_EQ(after["nama_barang"], "TEH HIJAU");
    // Still the 5 from the add, although the edit sent 999.
    EXPECT_EQ(after["qty"], 5);
    // The item can go although its quantity is 5; item 1 above was refused because it has sales.
    run({{"delete unused", "DELETE", "/api/v1/item/" + id, "", 200, ""}});
}
