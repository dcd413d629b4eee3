// Promotions. The client reads and writes different keys: "_id"/"kode_promo",
// "status"/"is_active", "list_promo"/"list_hadiah".
#include "codes.h"
#include "routes.h"

#include <algorithm>
#include <cctype>

namespace bo
{

namespace
{

// Works on its own copy of the argument, so the caller's spelling survives: readPromo compares
// lower(in.type) but keeps in.type as it was sent.
std::string lower(std::string s)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char holding a non-ASCII byte can be.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Reads one role's lines of a promotion in stored position order. The LEFT JOIN keeps an item
// whose supplier is unknown and shows "-" for it.
json promoItems(Store &db, std::int64_t promo, const char *role, bool withQty)
{
    json list = json::array();
    db.each(R"SQL(
        SELECT i.kode_barang, i.nama_barang, i.harga_jual, COALESCE(s.nama_supplier, '-'), p.qty
        FROM promo_items p
        JOIN items i ON i.id = p.item_id LEFT JOIN suppliers s ON s.kode_supplier = i.kode_supplier
        WHERE p.promo_id = ? AND p.role = ? ORDER BY p.position)SQL",
            {promo, std::string(role)}, [&](const Row &r) {
                json j{{"barcode", r.s(0)},
                       {"nama_barang", r.s(1)},
                       {"harga_jual", r.i(2)},
                       {"nama_supplier", r.s(3)}};
                // Gift lines are stored with a NULL qty, so listPromos asks for them without the
                // key; a NULL on a line that does show it goes out as 0.
                if (withQty) j["qty"] = r.isNull(4) ? 0 : r.i(4);
                list.push_back(std::move(j));
            });
    return list;
}

// The checked form of a request body. The optional fields keep "not sent" apart from an empty text
// or a zero, and opt() later stores that as NULL.
struct PromoInput {
    std::string code, deskripsi, type, berlaku;
    std::optional<std::string> typePromo;
    std::optional<std::int64_t> valuePromo;
    std::int64_t quantity = 1, kuota = 0, batasKuota = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> acuan; // item id, qty
    std::vector<std::int64_t> hadiah;
};

// Promotion lines name their item by its item code, as the promotion page sends it; a barcode is
// accepted too.
std::int64_t promoItem(Store &db, const json &line)
{
    if (!line.is_object()) badRequest("Setiap barang promo harus berupa objek");
    const std::string code = text(line, "barcode");
    Row r;
    // ?1 is bound once and serves both lookups, and LIMIT 1 keeps a single id when an item's code
    // and barcode are the same text.
    if (!db.queryOne(R"SQL(
        SELECT id FROM items WHERE kode_barang = ?1
        UNION ALL SELECT id FROM items WHERE barcode = ?1 LIMIT 1)SQL",
                     {code}, r))
        badRequest("Barang " + code + " tidak ditemukan");
    return r.i(0);
}

// Shared by addPromo and changePromo, and called inside their transaction because it looks items
// up. The first bad field ends it, before either caller has written the promotion.
PromoInput readPromo(Store &db, const json &body)
{
    PromoInput in;
    // "-" marks a missing code: addPromo then takes a new one, while changePromo reads the code
    // itself and ignores this field.
    in.code = textOr(body, "kode_promo", "-");
    in.deskripsi = text(body, "deskripsi");
    in.quantity = integerOrIn(body, "quantity", 1, kQuantity, "Quantity");
    in.type = text(body, "type");
    if (lower(in.type) != "barang" && lower(in.type) != "potongan")
        badRequest("Tipe promo harus Barang atau Potongan");
    if (auto it = body.find("type_promo"); it != body.end() && !it->is_null())
        in.typePromo = text(body, "type_promo");
    if (auto it = body.find("value_promo"); it != body.end() && !it->is_null())
        in.valuePromo = integerIn(body, "value_promo", kMoney, "Nilai potongan");
    // Both fields are required for a discount, and typePromo is tested for presence before it is
    // dereferenced. "Persen" with 100 passes and with 101 is refused, while "Rp" with 101 is
    // bounded by kMoney alone. For "barang" the two fields are stored if sent, without these
    // checks.
    if (lower(in.type) == "potongan") {
        if (!in.typePromo || (lower(*in.typePromo) != "rp" && lower(*in.typePromo) != "persen"))
            badRequest("Jenis potongan harus Rp atau Persen");
        if (!in.valuePromo) badRequest("Nilai potongan wajib diisi");
        if (lower(*in.typePromo) == "persen" && *in.valuePromo > 100)
            badRequest("Potongan persen tidak boleh lebih dari 100");
    }
    in.kuota = integerIn(body, "kuota", kQuantity, "Kuota");
    in.batasKuota = integerIn(body, "batas_kuota", kQuantity, "Batas Kuota");
    const std::string berlaku = text(body, "berlaku_promo");
    // Keeps the date part of a timestamp: "2030-05-31T00:00:00" becomes "2030-05-31". A shorter
    // text stays whole and is left to isDate.
    in.berlaku = berlaku.substr(0, 10);
    if (!isDate(in.berlaku)) badRequest("Batas Promo harus berbentuk yyyy-MM-dd");
    for (const json &l : array(body, "list_barang")) {
        const std::int64_t item = promoItem(db, l);
        const std::int64_t qty = integerIn(l, "qty", kLineQuantity, "Qty barang acuan");
        in.acuan.emplace_back(item, qty);
    }
    // Gifts are optional, so a missing or null list leaves hadiah empty, unlike the reference
    // items, of which at least one is needed.
    if (auto it = body.find("list_hadiah"); it != body.end() && !it->is_null())
        for (const json &l : array(body, "list_hadiah"))
            in.hadiah.push_back(promoItem(db, l));
    if (in.acuan.empty()) badRequest("Barang acuan promo wajib diisi");
    return in;
}

// Replaces the whole set of lines instead of comparing old and new. It has to run in the caller's
// transaction, or a failed insert would leave the promotion with only part of its lines.
void writeItems(Store &db, std::int64_t promo, const PromoInput &in)
{
    db.execute("DELETE FROM promo_items WHERE promo_id = ?", {promo});
    // The counter runs on across both roles: with two reference items at 0 and 1, the first gift
    // gets 2. promoItems sorts by it, so each list comes back in the order it was sent.
    std::int64_t position = 0;
    for (auto [item, qty] : in.acuan)
        db.execute(R"SQL(
            INSERT INTO promo_items(promo_id, role, item_id, qty, position)
            VALUES (?, 'ACUAN', ?, ?, ?))SQL",
                   {promo, item, qty, position++});
    for (auto item : in.hadiah)
        db.execute(R"SQL(
            INSERT INTO promo_items(promo_id, role, item_id, qty, position)
            VALUES (?, 'HADIAH', ?, NULL, ?))SQL",
                   {promo, item, position++});
}

Value opt(const std::optional<std::string> &v)
{
    return v ? Value(*v) : Value(nullptr);
}
Value opt(const std::optional<std::int64_t> &v)
{
    return v ? Value(*v) : Value(nullptr);
}

void listPromos(Ctx &ctx)
{
    const std::string today = localDate(nowSeconds(ctx.config));
    json list = json::array();
    for (const Row &r : ctx.db.query(R"SQL(
        SELECT p.id, p.kode_promo, p.deskripsi, p.quantity, p.type, p.type_promo, p.value_promo,
               p.kuota, p.batas_kuota, p.berlaku_promo, p.tanggal_mulai,
               (SELECT COUNT(DISTINCT sale_id) FROM sales_promos WHERE promo_id = p.id)
        FROM promos p ORDER BY p.kode_promo)SQL")) {
        // Distinct sales are counted, so one sale with three rows for this promotion is one use.
        // With kuota 10, nine uses leave it active and the tenth ends it; a kuota of 0 is never
        // active. The date tests compare text, which works because yyyy-MM-dd sorts by time.
        const std::int64_t used = r.i(11);
        // Active from its creation until "berlaku_promo" while its uses stay below "kuota".
        const bool active = r.s(10) <= today && today <= r.s(9) && used < r.i(7);
        json j = json::object();
        j["_id"] = r.s(1);
        j["deskripsi"] = r.s(2);
        j["quantity"] = r.i(3);
        j["type"] = r.s(4);
        j["type_promo"] = r.isNull(5) ? json(nullptr) : json(r.s(5));
        j["value_promo"] = r.isNull(6) ? json(nullptr) : json(r.i(6));
        j["kuota"] = r.i(7);
        j["batas_kuota"] = r.i(8);
        j["berlaku_promo"] = r.s(9);
        j["status"] = active;
        j["used"] = used;
        j["list_barang"] = promoItems(ctx.db, r.i(0), "ACUAN", true);
        j["list_promo"] = promoItems(ctx.db, r.i(0), "HADIAH", false);
        list.push_back(std::move(j));
    }
    replyJson(ctx.res, 200, list);
}

void addPromo(Ctx &ctx)
{
    const json body = parseObject(ctx.req);
    ctx.db.transaction([&] {
        PromoInput in = readPromo(ctx.db, body);
        // The code is taken in the same transaction as the insert that uses it, after readPromo
        // has accepted the rest of the body.
        if (in.code == "-" || in.code.empty()) in.code = takeCode(ctx.db, {"promos", "kode_promo", "PR", 5});
        const std::int64_t promo =
            insertUnique(ctx.db, R"SQL(
            INSERT INTO promos(kode_promo, deskripsi, quantity, type, type_promo, value_promo, kuota,
                               batas_kuota, berlaku_promo, tanggal_mulai)
            VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))SQL",
                         {in.code, in.deskripsi, in.quantity, in.type, opt(in.typePromo), opt(in.valuePromo),
                          in.kuota, in.batasKuota, in.berlaku, localDate(nowSeconds(ctx.config))},
                         {{"promos.kode_promo", "Kode Promo " + in.code + " sudah ada"}});
        writeItems(ctx.db, promo, in);
    });
    replyMessage(ctx.res, 201, "Promo berhasil ditambahkan");
}

void changePromo(Ctx &ctx)
{
    const json body = parseObject(ctx.req);
    const std::string code = text(body, "kode_promo");
    ctx.db.transaction([&] {
        Row r;
        if (!ctx.db.queryOne("SELECT id FROM promos WHERE kode_promo = ?", {code}, r))
            notFound("Promo " + code + " tidak ditemukan");
        const PromoInput in = readPromo(ctx.db, body);
        // kode_promo and tanggal_mulai are not in the SET list, so an edited promotion keeps its
        // code and its first active day.
        ctx.db.execute(R"SQL(
            UPDATE promos SET deskripsi = ?, quantity = ?, type = ?, type_promo = ?, value_promo = ?,
                              kuota = ?, batas_kuota = ?, berlaku_promo = ?
            WHERE id = ?)SQL",
                       {in.deskripsi, in.quantity, in.type, opt(in.typePromo), opt(in.valuePromo), in.kuota,
                        in.batasKuota, in.berlaku, r.i(0)});
        writeItems(ctx.db, r.i(0), in);
    });
    replyMessage(ctx.res, 200, "Promo berhasil diubah");
}

void removePromo(Ctx &ctx)
{
    const std::string code = query(ctx.req, "kode_promo");
    ctx.db.transaction([&] {
        Row r;
        if (!ctx.db.queryOne("SELECT id FROM promos WHERE kode_promo = ?", {code}, r))
            notFound("Promo " + code + " tidak ditemukan");
        // This check and the DELETE must stay in one transaction, or a sale could use the
        // promotion between them.
        Row used;
        if (ctx.db.queryOne("SELECT 1 FROM sales_promos WHERE promo_id = ?", {r.i(0)}, used))
            badRequest("Promo sudah dipakai dalam penjualan, tidak dapat dihapus");
        ctx.db.execute("DELETE FROM promos WHERE id = ?", {r.i(0)});
    });
    replyMessage(ctx.res, 200, "Promo berhasil dihapus");
}

} // namespace

void registerPromos(Api &api)
{
    api.get("promos", listPromos);
    api.post("promos", addPromo);
    api.put("promos", changePromo);
    api.del("promos", removePromo);
}

} // namespace bo
