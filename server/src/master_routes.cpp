// Master data: units, conditions, banks, bank accounts, suppliers, categories, items.
#include "codes.h"
#include "json_out.h"
#include "routes.h"

#include <map>
#include <unordered_map>

namespace bo
{

namespace
{

// Tells only whether the query yields a row; the selected value is dropped, hence SELECT 1. The
// handlers use it for two kinds of guard: that a referenced row is there before a write, and that
// nothing refers to a row before it is changed or deleted.
bool exists(Store &db, const std::string &sql, const Params &params)
{
    Row row;
    return db.queryOne(sql, params, row);
}

// Reads column 0 of the first row. The result of queryOne is not looked at, so the query must be
// one that yields a row whatever the data, as a SELECT of scalar subqueries does.
std::int64_t count(Store &db, const std::string &sql, const Params &params)
{
    Row row;
    db.queryOne(sql, params, row);
    return row.i(0);
}

// The label is what the user sees, as in "Kode Bank wajib diisi". Callers use the result without
// testing it again, which relies on badRequest not returning.
std::string nonEmpty(const json &body, const char *key, const std::string &label)
{
    std::string value = text(body, key);
    if (value.empty()) badRequest(label + " wajib diisi");
    return value;
}

// ---- units ----

void listUnits(Ctx &ctx)
{
    // Starting from an explicit array makes an empty table answer [] where a default json value
    // would be sent as null.
    json list = json::array();
    ctx.db.each("SELECT id, kode_satuan, nama_satuan FROM units ORDER BY kode_satuan", {}, [&](const Row &r) {
        list.push_back(json{{"_id", r.s(0)}, {"kode_satuan", r.s(1)}, {"nama_satuan", r.s(2)}});
    });
    replyJson(ctx.res, 200, list);
}

// The name may be empty but the code may not, since items refer to a unit by its code. No query
// looks for a duplicate first: the insert itself decides, so two requests with one code cannot
// both pass a check.
void addUnit(Ctx &ctx)
{
    const json body = parseObject(ctx.req);
    const std::string code = nonEmpty(body, "kode_satuan", "Kode Satuan");
    const std::string name = text(body, "nama_satuan");
    executeUnique(ctx.db, "INSERT INTO units(kode_satuan, nama_satuan) VALUES (?, ?)", {code, name},
                  {{"units.kode_satuan", "Kode Satuan " + code + " sudah ada"}});
    replyMessage(ctx.res, 201, "Data Satuan berhasil ditambahkan");
}

// Items hold the unit's code and not its id, so a new code for a unit in use would leave them
// pointing at nothing. Test and update share one transaction so that no item can take up the old
// code in between.
void changeUnit(Ctx &ctx)
{
    const std::int64_t id = pathId(ctx.req, "Data Satuan");
    const json body = parseObject(ctx.req);
    const std::string code = nonEmpty(body, "kode_satuan", "Kode Satuan");
    const std::string name = text(body, "nama_satuan");
    ctx.db.transaction([&] {
        Row old;
        if (!ctx.db.queryOne("SELECT kode_satuan FROM units WHERE id = ?", {id}, old))
            notFound("Data Satuan tidak ditemukan");
        // With PCS stored and PCS sent, the usage query is skipped and only the name changes. With
        // BOX sent it runs, and a single item that uses PCS is enough to refuse.
        if (old.s(0) != code && exists(ctx.db, "SELECT 1 FROM items WHERE kode_satuan = ?", {old.s(0)}))
            badRequest("Kode Satuan masih dipakai oleh data barang, tidak dapat diubah");
        executeUnique(ctx.db, "UPDATE units SET kode_satuan = ?, nama_satuan = ? WHERE id = ?",
                      {code, name, id}, {{"units.kode_satuan", "Kode Satuan " + code + " sudah ada"}});
    });
    replyMessage(ctx.res, 200, "Data Satuan berhasil diubah");
}

void removeUnit(Ctx &ctx)
{
    const std::int64_t id = pathId(ctx.req, "Data Satuan");
    ctx.db.transaction([&] {
        Row old;
        // The path carries only the id, while items are searched by code, so the code is read from
        // the row first. This also settles the not-found answer.
        if (!ctx.db.queryOne("SELECT kode_satuan FROM units WHERE id = ?", {id}, old))
            notFound("Data Satuan tidak ditemukan");
        if (exists(ctx.db, "SELECT 1 FROM items WHERE kode_satuan = ?", {old.s(0)}))
            badRequest("Satuan masih dipakai oleh data barang, tidak dapat dihapus");
        ctx.db.execute("DELETE FROM units WHERE id = ?", {id});
    });
    replyMessage(ctx.res, 200, "Data Satuan berhasil dihapus");
}

// ---- conditions, banks, bank accounts ----

void listConditions(Ctx &ctx)
{
    json list = json::array();
    ctx.db.each("SELECT id, kondisi FROM conditions ORDER BY id", {}, [&](const Row &r) {
        list.push_back(json{{"_id", r.s(0)}, {"kondisi", r.s(1)}});
    });
    replyJson(ctx.res, 200, list);
}

void addCondition(Ctx &ctx)
{
    const json body = parseObject(ctx.req);
    const std::string kondisi = nonEmpty(body, "kondisi", "Kondisi");
    ctx.db.transaction([&] { ctx.db.execute("INSERT INTO conditions(kondisi) VALUES (?)", {kondisi}); });
    replyMessage(ctx.res, 201, "Data Kondisi berhasil ditambahkan");
}

// Deletes a condition unless movement lines still depend on its text. If ids 3 and 7 both read
// "Baik" and lines say "Baik", deleting 7 passes because 3 remains; deleting 3 afterwards is
// refused, as it has no twin left.
void removeCondition(Ctx &ctx)
{
    const std::int64_t id = pathId(ctx.req, "Data Kondisi");
    ctx.db.transaction([&] {
        Row old;
        if (!ctx.db.queryOne("SELECT kondisi FROM conditions WHERE id = ?", {id}, old))
            notFound("Data Kondisi tidak ditemukan");
        // Movement lines keep the condition's text; it is in use while no other condition has it.
        const bool twin =
            exists(ctx.db, "SELECT 1 FROM conditions WHERE kondisi = ? AND id <> ?", {old.s(0), id});
        if (!twin && exists(ctx.db, "SELECT 1 FROM movement_lines WHERE kondisi = ?", {old.s(0)}))
            badRequest("Kondisi masih dipakai dalam transaksi, tidak dapat dihapus");
        ctx.db.execute("DELETE FROM conditions WHERE id = ?", {id});
    });
    replyMessage(ctx.res, 200, "Data Kondisi berhasil dihapus");
}

void listBanks(Ctx &ctx)
{
    json list = json::array();
    ctx.db.each("SELECT id, kode_bank, nama_bank FROM banks ORDER BY kode_bank", {}, [&](const Row &r) {
        list.push_back(json{{"_id", r.s(0)}, {"kode_bank", r.s(1)}, {"nama_bank", r.s(2)}});
    });
    replyJson(ctx.res, 200, list);
}

void addBank(Ctx &ctx)
{
    const json body = parseObject(ctx.req);
    const std::string code = nonEmpty(body, "kode_bank", "Kode Bank");
    const std::string name = nonEmpty(body, "nama_bank", "Nama Bank");
    executeUnique(ctx.db, "INSERT INTO banks(kode_bank, nama_bank) VALUES (?, ?)", {code, name},
                  {{"banks.kode_bank", "Kode Bank " + code + " sudah ada"}});
    replyMessage(ctx.res, 201, "Data Bank berhasil ditambahkan");
}

void listBankAccounts(Ctx &ctx)
{
    json list = json::array();
    // The LEFT JOIN keeps an account whose code matches no bank; the bank's name is then null and
    // goes out as "-". An inner join would hide the account.
    ctx.db.each(R"SQL(
        SELECT a.kode_bank, b.nama_bank, a.atas_nama, a.no_rekening, a.id
        FROM bank_accounts a LEFT JOIN banks b ON b.kode_bank = a.kode_bank ORDER BY a.id)SQL",
                {}, [&](const Row &r) {
                    list.push_back(json{{"kode_bank", r.s(0)},
                                        {"nama_bank", r.isNull(1) ? "-" : r.s(1)},
                                        {"atas_nama", r.s(2)},
                                        {"no_rekening", r.s(3)},
                                        {"_id", r.s(4)}});
                });
    replyJson(ctx.res, 200, list);
}

// Reads and checks the body for both adding and changing an account, handing the fields back
// through the references. Call it inside the transaction that writes the account, so that the bank
// found here is still there at the write and a failed check rolls everything back.
void readAccount(Ctx &ctx, std::string &bank, std::string &holder, std::string &number)
{
    const json body = parseObject(ctx.req);
    bank = nonEmpty(body, "kode_bank", "Kode Bank");
    holder = nonEmpty(body, "atas_nama", "Atas Nama");
    number = nonEmpty(body, "no_rekening", "Nomor Rekening");
    if (!exists(ctx.db, "SELECT 1 FROM banks WHERE kode_bank = ?", {bank}))
        badRequest("Kode Bank " + bank + " tidak ditemukan");
}

void addBankAccount(Ctx &ctx)
{
    std::string bank, holder, number;
    ctx.db.transaction([&] {
        readAccount(ctx, bank, holder, number);
        ctx.db.execute("INSERT INTO bank_accounts(kode_bank, atas_nama, no_rekening) VALUES (?, ?, ?)",
                       {bank, holder, number});
    });
    replyMessage(ctx.res, 201, "Data Rekening berhasil ditambahkan");
}

void changeBankAccount(Ctx &ctx)
{
    const std::int64_t id = pathId(ctx.req, "Data Rekening");
    std::string bank, holder, number;
    ctx.db.transaction([&] {
        // Looked up before the body is read, so an unknown id is reported as not found even when
        // the body is faulty too.
        if (!exists(ctx.db, "SELECT 1 FROM bank_accounts WHERE id = ?", {id}))
            notFound("Data Rekening tidak ditemukan");
        readAccount(ctx, bank, holder, number);
        ctx.db.execute("UPDATE bank_accounts SET kode_bank = ?, atas_nama = ?, no_rekening = ? WHERE id = ?",
                       {bank, holder, number, id});
    });
    replyMessage(ctx.res, 200, "Data Rekening berhasil diubah");
}

void removeBankAccount(Ctx &ctx)
{
    const std::int64_t id = pathId(ctx.req, "Data Rekening");
    ctx.db.transaction([&] {
        // The number of deleted rows doubles as the existence test: 0 means that the id is
        // unknown.
        if (ctx.db.execute("DELETE FROM bank_accounts WHERE id = ?", {id}) == 0)
            notFound("Data Rekening tidak ditemukan");
    });
    replyMessage(ctx.res, 200, "Data Rekening berhasil dihapus");
}

// ---- suppliers ----

const char *const kSupplierTexts[] = {"contact_person", "handphone", "alamat_1", "alamat_2",
                                      "email",          "fax",       "kota",     "telepon"};

const CodeSeries kSupplierCodes{"suppliers", "kode_supplier", "SUP", 4};

void listSuppliers(Ctx &ctx)
{
    json list = json::array();
    ctx.db.each(R"SQL(
        SELECT id, kode_supplier, nama_supplier, contact_person, handphone, alamat_1, alamat_2, email,
               fax, kota, telepon
        FROM suppliers ORDER BY kode_supplier)SQL",
                {}, [&](const Row &r) {
                    list.push_back(json{{"_id", r.s(0)},
                                        {"kode_supplier", r.s(1)},
                                        {"nama_supplier", r.s(2)},
                                        {"contact_person", r.s(3)},
                                        {"handphone", r.s(4)},
                                        {"alamat_1", r.s(5)},
                                        {"alamat_2", r.s(6)},
                                        {"email", r.s(7)},
                                        {"fax", r.s(8)},
                                        {"kota", r.s(9)},
                                        {"telepon", r.s(10)}});
                });
    replyJson(ctx.res, 200, list);
}

// Appends the name and then the eight texts in the order of kSupplierTexts. The SQL of both
// callers depends on that order: addSupplier puts the code in front of the nine values,
// changeSupplier puts the id behind them, and each placeholder takes the value at its position. An
// absent text is stored as an empty string.
void readSupplier(const json &body, Params &values)
{
    values.push_back(nonEmpty(body, "nama_supplier", "Nama Supplier"));
    for (const char *key : kSupplierTexts)
        values.push_back(textOr(body, key, ""));
}

void addSupplier(Ctx &ctx)
{
    const json body = parseObject(ctx.req);
    std::string code = textOr(body, "kode_supplier", "-");
    Params values;
    readSupplier(body, values);
    ctx.db.transaction([&] {
        // Taken in the same transaction as the insert, so that no other writer comes between
        // choosing the code and storing it.
        if (code == "-" || code.empty()) code = takeCode(ctx.db, kSupplierCodes);
        values.insert(values.begin(), code);
        executeUnique(ctx.db, R"SQL(
            INSERT INTO suppliers(kode_supplier, nama_supplier, contact_person, handphone, alamat_1, alamat_2,
                                  email, fax, kota, telepon)
            VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))SQL",
                      values, {{"suppliers.kode_supplier", "Kode Supplier " + code + " sudah ada"}});
    });
    replyMessage(ctx.res, 201, "Data Supplier berhasil ditambahkan");
}

void changeSupplier(Ctx &ctx)
{
    const std::int64_t id = pathId(ctx.req, "Data Supplier");
    const json body = parseObject(ctx.req);
    Params values;
    readSupplier(body, values);
    values.push_back(id);
    // The code is the supplier's key in items: it stays as it was.
    ctx.db.transaction([&] {
        // An UPDATE counts the rows it matches even when the new values equal the old ones, so 0
        // means an unknown id and not that nothing differed.
        if (ctx.db.execute(R"SQL(
            UPDATE suppliers SET nama_supplier = ?, contact_person = ?, handphone = ?, alamat_1 = ?,
                                 alamat_2 = ?, email = ?, fax = ?, kota = ?, telepon = ?
            WHERE id = ?)SQL",
                           values) == 0)
            notFound("Data Supplier tidak ditemukan");
    });
    replyMessage(ctx.res, 200, "Data Supplier berhasil diubah");
}

void removeSupplier(Ctx &ctx)
{
    const std::int64_t id = pathId(ctx.req, "Data Supplier");
    ctx.db.transaction([&] {
        Row old;
        if (!ctx.db.queryOne("SELECT kode_supplier FROM suppliers WHERE id = ?", {id}, old))
            notFound("Data Supplier tidak ditemukan");
        if (exists(ctx.db, "SELECT 1 FROM items WHERE kode_supplier = ?", {old.s(0)}))
            badRequest("Supplier masih dipakai oleh data barang, tidak dapat dihapus");
        ctx.db.execute("DELETE FROM suppliers WHERE id = ?", {id});
    });
    replyMessage(ctx.res, 200, "Data Supplier berhasil dihapus");
}

// ---- categories ----

struct Node {
    // An empty parent marks a top-level category; allNodes turns a stored NULL into it.
    std::string code, name, parent;
    bool status;
};

json nodeJson(const Node &n)
{
    json j = json::object();
    j["status"] = n.status;
    j["kode_kategori"] = n.code;
    j["nama_kategori"] = n.name;
    j["sub_kategori"] = json::array();
    return j;
}

// Loads the whole table in one query. The order by code matters to categoryTree, which gets its
// siblings sorted from it.
std::vector<Node> allNodes(Store &db)
{
    std::vector<Node> nodes;
    db.each(R"SQL(
        SELECT kode_kategori, nama_kategori, COALESCE(parent_kategori, ''), status
        FROM categories ORDER BY kode_kategori)SQL",
            {}, [&](const Row &r) {
                nodes.push_back({r.s(0), r.s(1), r.s(2), r.i(3) != 0});
            });
    return nodes;
}

// Written depth first with a stack of its own: a chain of any depth (one stored before the depth
// limit, or written by another program) never grows the call stack.
JsonOut categoryTree(Ctx &ctx)
{
    const auto nodes = allNodes(ctx.db);
    using Children = std::multimap<std::string, std::size_t>;
    Children children;
    // Maps a parent's code to the positions of its children in nodes. A multimap keeps equal keys
    // in order of insertion, so siblings stay sorted by code.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (!nodes[i].parent.empty()) children.emplace(nodes[i].parent, i);
    JsonOut out;
    // One entry for each object still being written, holding the children left to write as a
    // half-open range. When next reaches end the object can be closed, which for a category
    // without children is at once.
    struct Open {
        Children::const_iterator next, end;
    };
    std::vector<Open> open;
    // Writes a node up to the opening of its child array and leaves it open; the loop below closes
    // both array and object once the range is used up. A new key must therefore go before
    // sub_kategori.
    const auto begin = [&](const Node &n) {
        out.beginObject()
            .kv("status", n.status)
            .kv("kode_kategori", n.code)
            .kv("nama_kategori", n.name)
            .key("sub_kategori")
            .beginArray();
        const auto [from, to] = children.equal_range(n.code);
        open.push_back({from, to});
    };
    out.beginArray();
    // Say A has children B and C, and B has D. The stack grows to A, B, D; D closes, then B, then
    // C opens and closes, then A. Nodes are reached only from a top one, so a ring of parents is
    // left out and cannot keep the loop running, and neither is a node written whose parent code
    // matches no category.
    for (const Node &top : nodes) {
        if (!top.parent.empty()) continue;
        begin(top);
        while (!open.empty()) {
            if (open.back().next == open.back().end) {
                out.endArray().endObject();
                open.pop_back();
                continue;
            }
            // The step to the next child happens before begin() runs, because begin() pushes onto
            // open and may move the entry that open.back() refers to.
            begin(nodes[(open.back().next++)->second]);
        }
    }
    out.endArray();
    return out;
}

// Flat lists, children left empty: every node, and every node below the top level.
void allCategories(Ctx &ctx)
{
    json list = json::array();
    for (const Node &n : allNodes(ctx.db))
        list.push_back(nodeJson(n));
    replyJson(ctx.res, 200, list);
}

void subCategories(Ctx &ctx)
{
    json list = json::array();
    for (const Node &n : allNodes(ctx.db))
        if (!n.parent.empty()) list.push_back(nodeJson(n));
    replyJson(ctx.res, 200, list);
}

// Deeper trees are refused when written: no one files goods 64 levels deep, and a client reads
// no deeper.
constexpr std::int64_t kMaxCategoryLevels = 64;

// The level of a stored category (a top one is 1), counted up to one past the limit at most.
std::int64_t levelOf(Store &db, const std::string &code)
{
    // The recursion starts with the row (code, 1) whether or not the code is stored, so an unknown
    // code also gives 1; the caller must check existence itself.
    Row row;
    // Climbs from the category to its parent until the parent is NULL. For C under B under A the
    // rows are (C, 1), (B, 2) and (A, 3), and MAX gives 3. The test up.level <= 64 lets the level
    // reach 65 and no further, which also ends the climb when parents form a ring.
    db.queryOne(R"SQL(
        WITH RECURSIVE up(code, level) AS (
            SELECT ?1, 1
            UNION ALL
            SELECT c.parent_kategori, up.level + 1 FROM categories c JOIN up ON c.kode_kategori = up.code
            WHERE c.parent_kategori IS NOT NULL AND up.level <= ?2)
        SELECT MAX(level) FROM up)SQL",
                {code, kMaxCategoryLevels}, row);
    return row.i(0);
}

void addCategory(Ctx &ctx)
{
    const json body = parseObject(ctx.req);
    const std::string code = nonEmpty(body, "kode_kategori", "Kode Kategori");
    const std::string name = text(body, "nama_kategori");
    const std::string parent = textOr(body, "parent_kategori", "-");
    // As a parent "-" means none, so a category with that code could never be given children.
    if (code == "-") badRequest("Kode Kategori tidak boleh \"-\"");
    ctx.db.transaction([&] {
        const bool top = parent == "-" || parent.empty();
        if (!top && !exists(ctx.db, "SELECT 1 FROM categories WHERE kode_kategori = ?", {parent}))
            badRequest("Induk Kategori " + parent + " tidak ditemukan");
        // The new category lies one level below its parent: a parent at level 63 is accepted, one
        // at 64 would give 65 and is refused. The existence test comes first because levelOf
        // cannot tell an unknown code from a top one.
        if (!top && levelOf(ctx.db, parent) >= kMaxCategoryLevels)
            badRequest("Kategori tidak boleh lebih dari " + std::to_string(kMaxCategoryLevels) + " tingkat");
        executeUnique(ctx.db, R"SQL(
            INSERT INTO categories(kode_kategori, nama_kategori, parent_kategori, status)
            VALUES (?, ?, ?, 1))SQL",
                      {code, name, top ? Value(nullptr) : Value(parent)},
                      {{"categories.kode_kategori", "Kode Kategori " + code + " sudah ada"}});
    });
    replyMessage(ctx.res, 201, "Data Kategori berhasil ditambahkan");
}

// Changes the name alone, for the row whose code the body gives. Children and items refer to a
// category by its code, and its parent stays too, so a rename can neither break a reference nor
// deepen the tree.
void changeCategory(Ctx &ctx)
{
    const json body = parseObject(ctx.req);
    const std::string code = text(body, "kode_kategori");
    const std::string name = text(body, "nama_kategori");
    ctx.db.transaction([&] {
        if (ctx.db.execute("UPDATE categories SET nama_kategori = ? WHERE kode_kategori = ?", {name, code}) ==
            0)
            notFound("Kategori " + code + " tidak ditemukan");
    });
    replyMessage(ctx.res, 200, "Data Kategori berhasil diubah");
}

// Refuses while a child names the code as its parent or an item names it as its category, so a
// subtree has to be removed from the leaves upward. A child left without its parent would vanish
// from categoryTree.
void removeCategory(Ctx &ctx)
{
    const json body = parseObject(ctx.req);
    const std::string code = text(body, "kode_kategori");
    ctx.db.transaction([&] {
        if (!exists(ctx.db, "SELECT 1 FROM categories WHERE kode_kategori = ?", {code}))
            notFound("Kategori " + code + " tidak ditemukan");
        if (exists(ctx.db, "SELECT 1 FROM categories WHERE parent_kategori = ?", {code}))
            badRequest("Kategori masih memiliki sub kategori, tidak dapat dihapus");
        if (exists(ctx.db, "SELECT 1 FROM items WHERE kode_sub_kategori = ?", {code}))
            badRequest("Kategori masih dipakai oleh data barang, tidak dapat dihapus");
        ctx.db.execute("DELETE FROM categories WHERE kode_kategori = ?", {code});
    });
    replyMessage(ctx.res, 200, "Data Kategori berhasil dihapus");
}

// ---- items ----

// The item list is the largest answer of the master data: the names of the few categories,
// suppliers and units are looked up in memory, and the rows are streamed into one string.
JsonOut itemList(Store &db, bool damaged)
{
    std::unordered_map<std::string, std::string> categories, suppliers, units;
    db.each("SELECT kode_kategori, nama_kategori FROM categories", {},
            [&](const Row &r) { categories[r.t(0)] = r.t(1); });
    db.each("SELECT kode_supplier, nama_supplier FROM suppliers", {},
            [&](const Row &r) { suppliers[r.t(0)] = r.t(1); });
    db.each("SELECT kode_satuan, nama_satuan FROM units", {}, [&](const Row &r) { units[r.t(0)] = r.t(1); });
    // The lambda below returns a reference. A static string can be named there without a capture
    // and outlives the call, whereas returning the literal "-" would refer to a temporary that is
    // already gone.
    static const std::string dash = "-";
    auto name = [](const std::unordered_map<std::string, std::string> &names,
                   const std::string &code) -> const std::string & {
        auto it = names.find(code);
        return it == names.end() ? dash : it->second;
    };
    JsonOut out;
    out.beginArray();
    // The damaged list shows the damaged stock, of the items that have some.
    const std::string stock = damaged ? "stock_return" : "stock_toko";
    const std::string where = damaged ? "WHERE stock_return > 0" : "";
    // The joined parts are fixed texts and hold nothing from the request. The chosen stock column
    // stands at position 7 in both forms, so one callback serves both lists.
    const std::string sql = R"SQL(
        SELECT id, kode_barang, barcode, nama_barang, kode_sub_kategori, kode_supplier, harga_beli, )SQL" +
                            stock + R"SQL(,
                                       harga_jual, disc_jual, disc_rp, harga_disc, kode_satuan, gambar
                                FROM items )SQL" +
                            where + " ORDER BY kode_barang";
    // Both kinds of stock go out under the key qty. An item with stock_toko 12 and stock_return 3
    // shows 12 in the normal list and 3 in the damaged one.
    db.each(sql, {}, [&](const Row &r) {
        out.beginObject()
            .kv("_id", r.s(0))
            .kv("kode_barang", r.t(1))
            .kv("barcode", r.t(2))
            .kv("nama_barang", r.t(3))
            .kv("kode_sub_kategori", r.t(4))
            .kv("nama_sub_kategori", name(categories, r.t(4)))
            .kv("kode_supplier", r.t(5))
            .kv("nama_supplier", name(suppliers, r.t(5)))
            .kv("harga_beli", r.i(6))
            .kv("qty", r.i(7))
            .kv("harga_jual", r.i(8))
            .kv("disc_jual", r.d(9))
            .kv("disc_rp", r.i(10))
            .kv("harga_disc", r.i(11))
            .kv("kode_satuan", r.t(12))
            .kv("nama_satuan", name(units, r.t(12)))
            .kv("gambar", r.t(13))
            .endObject();
    });
    out.endArray();
    return out;
}

// What adding and changing an item have in common. Code, stock and entry date are not here:
// addItem supplies them and changeItem leaves them as stored.
struct ItemInput {
    std::string barcode, nama, sub, supplier, satuan, gambar;
    std::int64_t hargaBeli = 0, hargaJual = 0, discRp = 0, hargaDisc = 0;
    double discJual = 0;
};

// Reads the fields in turn, the first bad one ending the request, then looks up the three codes.
// It needs the caller's transaction around it, so that the category, supplier and unit found here
// cannot be removed before the item is written.
ItemInput readItem(Store &db, const json &body)
{
    ItemInput in;
    in.barcode = nonEmpty(body, "barcode", "Barcode");
    in.nama = nonEmpty(body, "nama_barang", "Nama Barang");
    in.sub = text(body, "kode_sub_kategori");
    in.supplier = text(body, "kode_supplier");
    in.hargaBeli = integerIn(body, "harga_beli", kMoney, "Harga Beli");
    in.hargaJual = integerIn(body, "harga_jual", kMoney, "Harga Jual");
    in.discJual = percentIn(body, "disc_jual", "Disc Jual");
    in.discRp = integerIn(body, "disc_rp", kMoney, "Disc Rp");
    in.hargaDisc = integerIn(body, "harga_disc", kMoney, "Harga Disc");
    in.satuan = text(body, "kode_satuan");
    in.gambar = textOr(body, "gambar", "-");
    // The three codes are read without nonEmpty(): the add handlers store no empty code, so an
    // empty one finds no row and gets the not-found message.
    if (!exists(db, "SELECT 1 FROM categories WHERE kode_kategori = ?", {in.sub}))
        badRequest("Sub Kategori " + in.sub + " tidak ditemukan");
    if (!exists(db, "SELECT 1 FROM suppliers WHERE kode_supplier = ?", {in.supplier}))
        badRequest("Supplier " + in.supplier + " tidak ditemukan");
    if (!exists(db, "SELECT 1 FROM units WHERE kode_satuan = ?", {in.satuan}))
        badRequest("Satuan " + in.satuan + " tidak ditemukan");
    return in;
}

const CodeSeries kItemCodes{"items", "kode_barang", "BRG", 6};

std::pair<std::string, std::string> barcodeTaken(const std::string &barcode)
{
    return {"items.barcode", "Barcode " + barcode + " sudah dipakai barang lain"};
}

JsonOut listItems(Ctx &ctx)
{
    return itemList(ctx.db, false);
}

JsonOut listDamagedItems(Ctx &ctx)
{
    return itemList(ctx.db, true);
}

// Only a proposal: another request may store the shown code before this client does, and addItem
// then answers that it already exists.
void nextItemCode(Ctx &ctx)
{
    replyText(ctx.res, 200, peekCode(ctx.db, kItemCodes));
}

void addItem(Ctx &ctx)
{
    const json body = parseObject(ctx.req);
    std::string code = text(body, "kode_barang");
    // Read here and not in readItem because changeItem ignores it. An opening stock of 0 is
    // allowed, a negative one is not.
    const std::int64_t qty = integerIn(body, "qty", {0, kStock.max}, "Qty");
    ctx.db.transaction([&] {
        const ItemInput in = readItem(ctx.db, body);
        if (code == "-" || code.empty()) code = takeCode(ctx.db, kItemCodes);
        // The opening quantity is stored twice, so 20 gives 20 in both stock_toko and qty_awal.
        // Code and barcode can each collide, and each has its own message.
        executeUnique(
            ctx.db, R"SQL(
                INSERT INTO items(kode_barang, barcode, nama_barang, kode_sub_kategori, kode_supplier,
                                  harga_beli, harga_jual, disc_jual, disc_rp, harga_disc, kode_satuan, gambar,
                                  stock_toko, qty_awal, tanggal_input)
                VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))SQL",
            {code, in.barcode, in.nama, in.sub, in.supplier, in.hargaBeli, in.hargaJual, in.discJual,
             in.discRp, in.hargaDisc, in.satuan, in.gambar, qty, qty, localDate(nowSeconds(ctx.config))},
            {{"items.kode_barang", "Kode Barang " + code + " sudah ada"}, barcodeTaken(in.barcode)});
    });
    replyMessage(ctx.res, 201, "Data Barang berhasil ditambahkan");
}

void changeItem(Ctx &ctx)
{
    const std::int64_t id = pathId(ctx.req, "Data Barang");
    const json body = parseObject(ctx.req);
    // "qty" is ignored: stock changes only through movements and counts.
    ctx.db.transaction([&] {
        // Tested ahead of readItem, so that an unknown item is reported as such even if the body
        // is faulty.
        if (!exists(ctx.db, "SELECT 1 FROM items WHERE id = ?", {id}))
            notFound("Data Barang tidak ditemukan");
        const ItemInput in = readItem(ctx.db, body);
        executeUnique(ctx.db, R"SQL(
            UPDATE items SET barcode = ?, nama_barang = ?, kode_sub_kategori = ?, kode_supplier = ?,
                             harga_beli = ?, harga_jual = ?, disc_jual = ?, disc_rp = ?, harga_disc = ?,
                             kode_satuan = ?, gambar = ?
            WHERE id = ?)SQL",
                      {in.barcode, in.nama, in.sub, in.supplier, in.hargaBeli, in.hargaJual, in.discJual,
                       in.discRp, in.hargaDisc, in.satuan, in.gambar, id},
                      {barcodeTaken(in.barcode)});
    });
    replyMessage(ctx.res, 200, "Data Barang berhasil diubah");
}

void removeItem(Ctx &ctx)
{
    const std::int64_t id = pathId(ctx.req, "Data Barang");
    ctx.db.transaction([&] {
        if (!exists(ctx.db, "SELECT 1 FROM items WHERE id = ?", {id}))
            notFound("Data Barang tidak ditemukan");
        // The id is bound once and used four times as ?1. Counts of 0, 2, 0 and 1 add up to 3 and
        // refuse the delete; only four zeros let it run.
        const std::int64_t uses = count(ctx.db, R"SQL(
            SELECT (SELECT COUNT(*) FROM movement_lines WHERE item_id = ?1)
                 + (SELECT COUNT(*) FROM sales_lines WHERE item_id = ?1)
                 + (SELECT COUNT(*) FROM promo_items WHERE item_id = ?1)
                 + (SELECT COUNT(*) FROM stock_opname_lines WHERE item_id = ?1))SQL",
                                        {id});
        if (uses > 0) badRequest("Barang sudah dipakai dalam transaksi atau promo, tidak dapat dihapus");
        ctx.db.execute("DELETE FROM items WHERE id = ?", {id});
    });
    replyMessage(ctx.res, 200, "Data Barang berhasil dihapus");
}

} // namespace

// Binds method and path to handler. The group ([^/]+) takes one path segment, the id that the
// handlers read with pathId. Categories have no such group for PUT and DELETE, as their code comes
// in the body.
void registerMaster(Api &api)
{
    api.get("unit", listUnits);
    api.post("unit", addUnit);
    api.put(R"(unit/([^/]+))", changeUnit);
    api.del(R"(unit/([^/]+))", removeUnit);

    api.get("condition", listConditions);
    api.post("condition", addCondition);
    api.del(R"(condition/([^/]+))", removeCondition);

    api.get("banks", listBanks);
    api.post("banks", addBank);

    api.get("bank_accounts", listBankAccounts);
    api.post("bank_accounts", addBankAccount);
    api.put(R"(bank_accounts/([^/]+))", changeBankAccount);
    api.del(R"(bank_accounts/([^/]+))", removeBankAccount);

    api.get("suppliers", listSuppliers);
    api.post("suppliers", addSupplier);
    api.put(R"(suppliers/([^/]+))", changeSupplier);
    api.del(R"(suppliers/([^/]+))", removeSupplier);

    // getCached takes handlers that return a finished JsonOut, get those that write the reply
    // through ctx.res, so moving a route between them changes the handler's signature.
    api.getCached("category", categoryTree);
    api.get("category/all-category", allCategories);
    api.get("category/sub-categories", subCategories);
    api.post("category", addCategory);
    api.put("category", changeCategory);
    api.del("category", removeCategory);

    api.getCached("item", listItems);
    api.getCached("item/hancur-barang", listDamagedItems);
    api.get("item/generate-code", nextItemCode);
    api.post("item", addItem);
    api.put(R"(item/([^/]+))", changeItem);
    api.del(R"(item/([^/]+))", removeItem);
}

} // namespace bo
