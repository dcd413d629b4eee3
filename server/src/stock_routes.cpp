// Stock movements (ADD, RETUR, TAKE, WASTE) and stock counts (stock opname).
#include "codes.h"
#include "routes.h"
#include "stock.h"

#include <set>

namespace bo
{

namespace
{

struct Kind {
    const char *code;   // movements.kind
    const char *path;   // "add_items" ...
    const char *prefix; // invoice number prefix
};

// registerStock builds two routes from each row, and invoiceSeries takes the prefix from here. A
// new row also needs a branch in bookMovement, whose last else takes the quantity out of
// stock_return for whatever kind is left.
const Kind kKinds[] = {
    {"ADD", "add_items", "TS"},
    {"RETUR", "mutation_items", "MR"},
    {"TAKE", "take_items", "AR"},
    {"WASTE", "waste_items", "WR"},
};

std::string datePart(const std::string &isoDate) // "2024-01-05" -> "20240105"
{
    std::string out;
    for (char c : isoDate)
        if (c != '-') out += c;
    return out;
}

// The date is part of the prefix, so each kind has a series of its own per day: ADD on 2024-01-05
// gives "TS20240105-". A kind missing from kKinds would leave only the date part.
CodeSeries invoiceSeries(const std::string &kind, const std::string &date)
{
    std::string prefix;
    for (const Kind &k : kKinds)
        if (kind == k.code) prefix = k.prefix;
    return {"movements", "no_faktur", prefix + datePart(date) + "-", 4};
}

// Why a line's stock change found no item to change: an unknown barcode or too little stock.
[[noreturn]] void refuseLine(Store &db, const std::string &barcode, std::int64_t toko)
{
    // Runs in the transaction of the failed UPDATE, so it sees the stock left by the movement's
    // earlier lines: with 5 in stock_toko, a first RETUR line of 3 leaves 2, and a second line of
    // 3 is refused with 2 as the available amount.
    Row item;
    if (!db.queryOne("SELECT nama_barang, stock_toko, stock_return FROM items WHERE barcode = ?", {barcode},
                     item))
        badRequest("Barang dengan barcode " + barcode + " tidak ditemukan");
    if (item.i(1) + toko < 0)
        badRequest("Stok toko barang " + item.s(0) + " tidak mencukupi (tersedia " + item.s(1) + ")");
    badRequest("Stok barang rusak " + item.s(0) + " tidak mencukupi (tersedia " + item.s(2) + ")");
}

} // namespace

// Shows the number a booking would get now. bookMovement takes its own number, so the booked one
// may differ if another movement comes in between.
std::string nextInvoice(Store &db, const std::string &kind, const std::string &date)
{
    return peekCode(db, invoiceSeries(kind, date));
}

// Takes a number, writes the head row, then for each line changes the stock and stores the line.
// All of it is one transaction, so a refusal in the last line also undoes the number, the head and
// the earlier lines. The caller must pass positive quantities, since the direction comes from the
// kind and type_tindakan.
std::string bookMovement(Store &db, const std::string &kind, const std::vector<MovementLine> &lines,
                         const std::string &user, std::int64_t now)
{
    if (lines.empty()) badRequest("Detail barang tidak boleh kosong");
    std::string number;
    db.transaction([&] {
        const std::string date = localDate(now);
        number = takeCode(db, invoiceSeries(kind, date));
        const std::int64_t movement =
            db.insert("INSERT INTO movements(kind, no_faktur, tanggal, jam, input_by) VALUES (?, ?, ?, ?, ?)",
                      {kind, number, date, localTime(now), user});
        for (const MovementLine &line : lines) {
            // Signed changes to stock_toko and stock_return. For qty 5: ADD +5 and 0, RETUR -5 and
            // +5, TAKE to the shop +5 and -5, TAKE to a supplier 0 and -5, WASTE 0 and -5.
            std::int64_t toko = 0, retur = 0;
            // These defaults steer the booking only; the stored line keeps NULL where the client
            // sent nothing.
            std::string typeTindakan = line.typeTindakan.value_or("KIRIM TOKO");
            std::string supplier = line.kodeSupplier.value_or("-");
            if (kind == "ADD")
                toko = line.qty;
            else if (kind == "RETUR")
                toko = -line.qty, retur = line.qty;
            else if (kind == "TAKE") {
                retur = -line.qty;
                if (typeTindakan == "KIRIM TOKO")
                    toko = line.qty;
                else if (typeTindakan == "KIRIM SUPPLIER") {
                    Row s;
                    if (!db.queryOne("SELECT 1 FROM suppliers WHERE kode_supplier = ?", {supplier}, s))
                        badRequest("Supplier " + supplier + " tidak ditemukan");
                } else
                    badRequest("type_tindakan harus \"KIRIM TOKO\" atau \"KIRIM SUPPLIER\"");
            } else
                retur = -line.qty;
            // One statement changes the stock where it is enough, so no other booking can come
            // between a read and a write of it.
            Row item;
            // A row comes back only if the barcode exists and both stocks stay at zero or above;
            // RETURNING hands over the id and name for the line stored below. Numbered parameters
            // let each change be bound once and used twice. A barcode that appears in two lines is
            // applied twice, in order.
            if (!db.queryOne(R"SQL(
                UPDATE items SET stock_toko = stock_toko + ?2, stock_return = stock_return + ?3
                WHERE barcode = ?1 AND stock_toko + ?2 >= 0 AND stock_return + ?3 >= 0
                RETURNING id, nama_barang)SQL",
                             {line.barcode, toko, retur}, item))
                refuseLine(db, line.barcode, toko);
            auto opt = [](const std::optional<std::string> &v) { return v ? Value(*v) : Value(nullptr); };
            db.execute(R"SQL(
                INSERT INTO movement_lines(movement_id, item_id, barcode, nama_barang, qty, harga_jual,
                                           kode_satuan, kondisi, jumlah, no_ext, alasan, kode_supplier,
                                           type_tindakan)
                VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))SQL",
                       {movement, item.i(0), line.barcode, item.s(1), line.qty, line.hargaJual,
                        line.kodeSatuan, line.kondisi, line.jumlah, line.noExt, opt(line.alasan),
                        opt(line.kodeSupplier), opt(line.typeTindakan)});
        }
    });
    return number;
}

namespace
{

std::optional<std::string> optionalText(const json &j, const char *key)
{
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    return text(j, key);
}

// Checks the request's shape and ranges before bookMovement opens a transaction; what depends on
// the database, such as the barcode or the supplier, is checked there.
std::vector<MovementLine> readLines(const json &body)
{
    std::vector<MovementLine> lines;
    for (const json &l : array(body, "detail_barang")) {
        if (!l.is_object()) badRequest("Setiap detail barang harus berupa objek");
        MovementLine line;
        line.barcode = text(l, "barcode");
        line.qty = integer(l, "qty");
        // bookMovement adds or subtracts qty by kind, so a negative one would turn the movement
        // round: WASTE of -5 would add 5 to stock_return.
        if (line.qty <= 0) badRequest("Qty barang " + line.barcode + " harus lebih dari 0");
        // Far above any real quantity: a barcode scanned into the quantity field.
        if (line.qty > kLineQuantity.max)
            badRequest("Qty barang " + line.barcode + " tidak boleh lebih dari " +
                       std::to_string(kLineQuantity.max));
        line.hargaJual = integerOrIn(l, "harga_jual", 0, kMoney, "Harga Jual");
        line.kodeSatuan = textOr(l, "kode_satuan", "-");
        line.kondisi = textOr(l, "kondisi", "-");
        line.jumlah = integerOrIn(l, "jumlah", 0, kMoney, "Jumlah");
        line.noExt = textOr(l, "no_ext", "");
        line.alasan = optionalText(l, "alasan");
        line.kodeSupplier = optionalText(l, "kode_supplier");
        line.typeTindakan = optionalText(l, "type_tindakan");
        lines.push_back(std::move(line));
    }
    return lines;
}

// ---- stock counts ----

json opnameJson(Store &db, const Row &so, const std::string &sort)
{
    // so: id, no_stock_opname, location, jam, tanggal, input_by, input_date
    json j = json::object();
    j["_id"] = so.s(0);
    j["input_by"] = so.s(5);
    j["input_date"] = so.s(6);
    j["jam"] = so.s(3);
    j["location"] = so.s(2);
    j["no_stock_opname"] = so.s(1);
    j["tanggal"] = so.s(4);
    json lines = json::array();
    // A sort order cannot be a bound parameter, so sort only picks one of three fixed texts; other
    // values, the empty one included, give kode_barang. barcode, which saveCountLines keeps unique
    // within a count, settles ties.
    std::string order = "kode_barang, barcode";
    if (sort == "nama_barang")
        order = "nama_barang, barcode";
    else if (sort == "waktu")
        order = "waktu, barcode";
    db.each(R"SQL(
        SELECT barcode, harga, kode_satuan, kode_barang, nama_barang, stock, quantity, selisih, waktu
        FROM stock_opname_lines WHERE opname_id = ? ORDER BY )SQL" +
                order,
            {so.i(0)}, [&](const Row &r) {
                lines.push_back(json{{"barcode", r.s(0)},
                                     {"harga", r.i(1)},
                                     {"kode_satuan", r.s(2)},
                                     {"kode_barang", r.s(3)},
                                     {"nama_barang", r.s(4)},
                                     {"stock", r.i(5)},
                                     {"quantity", r.i(6)},
                                     {"selisih", r.i(7)},
                                     {"waktu", r.s(8)},
                                     {"no_stock_opname", so.s(1)},
                                     {"location", so.s(2)}});
            });
    j["detail_barang"] = std::move(lines);
    return j;
}

// opnameJson reads these columns by position, so both must change together. The trailing space
// lets callers append WHERE.
const char *const kOpnameColumns =
    "SELECT id, no_stock_opname, location, jam, tanggal, input_by, input_date FROM stock_opnames ";

// "2024-01-05 10:11:12.123456" (the client's form) -> "2024-01-05T10:11:12.123"
std::string isoLocal(const std::string &value)
{
    // Keeps at most milliseconds: 26 characters are cut to 23. A bare date of 10 characters gets
    // midnight, and a value without a fraction, such as "2024-01-05 10:11:12", only gets its T.
    std::string out = value.substr(0, 23);
    if (out.size() > 10 && out[10] == ' ') out[10] = 'T';
    if (out.size() == 10) out += "T00:00:00.000";
    return out;
}

// Opens a count and answers its number as plain text. It writes although it is registered as a
// GET. The number and tanggal_lokal come from the client's tanggal, input_date from the server's
// clock.
void startCount(Ctx &ctx)
{
    const std::string location = query(ctx.req, "location");
    const std::string jam = query(ctx.req, "jam");
    const std::string tanggal = query(ctx.req, "tanggal");
    if (location != "TOKO" && location != "RETURN") badRequest("Lokasi harus TOKO atau RETURN");
    if (!isDate(tanggal.substr(0, 10))) badRequest("Tanggal tidak valid");
    std::string number;
    ctx.db.transaction([&] {
        const std::string date = tanggal.substr(0, 10);
        number = takeCode(ctx.db, {"stock_opnames", "no_stock_opname", "SO" + datePart(date) + "-", 3});
        const std::int64_t now = nowSeconds(ctx.config);
        // The schema lets one count run at a time.
        executeUnique(
            ctx.db, R"SQL(
                INSERT INTO stock_opnames(no_stock_opname, location, jam, tanggal, tanggal_lokal, input_by,
                                          input_date, running)
                VALUES (?, ?, ?, ?, ?, ?, ?, 1))SQL",
            {number, location, jam, isoLocal(tanggal), date, ctx.userId, isoUtc(now)},
            {{"stock_opnames.running", "Stock Opname Sedang Berlangsung, Silahkan Selesaikan Dahulu"}});
    });
    replyText(ctx.res, 200, number);
}

void runningCount(Ctx &ctx)
{
    Row so;
    if (!ctx.db.queryOne(std::string(kOpnameColumns) + "WHERE running = 1", {}, so)) {
        replyText(ctx.res, 200, ""); // no count running
        return;
    }
    replyJson(ctx.res, 200, opnameJson(ctx.db, so, "waktu"));
}

void countItem(Ctx &ctx)
{
    const std::string barcode = query(ctx.req, "barcode");
    Row so;
    const bool running = ctx.db.queryOne("SELECT location FROM stock_opnames WHERE running = 1", {}, so);
    // Only a running RETURN count looks at damaged goods: with stock_toko 12 and stock_return 3
    // the answer's qty is then 3; otherwise, also when no count runs, it is 12.
    const bool damaged = running && so.s(0) == "RETURN";
    Row r;
    if (!ctx.db.queryOne(R"SQL(
        SELECT id, barcode, disc_jual, disc_rp, gambar, harga_beli, harga_disc, harga_jual, kode_barang,
               kode_satuan, kode_sub_kategori, kode_supplier, nama_barang, stock_toko, stock_return,
               tanggal_so_terakhir, jam_so_terakhir, stock_so_terakhir
        FROM items WHERE barcode = ?)SQL",
                         {barcode}, r))
        notFound("Barang dengan barcode " + barcode + " tidak ditemukan");
    replyJson(ctx.res, 200,
              json{{"_id", r.s(0)},
                   {"barcode", r.s(1)},
                   {"disc_jual", r.d(2)}, // items allow 12.5 %
                   {"disc_rp", r.i(3)},
                   {"gambar", r.s(4)},
                   {"harga_beli", r.i(5)},
                   {"harga_disc", r.i(6)},
                   {"harga_jual", r.i(7)},
                   {"kode_barang", r.s(8)},
                   {"kode_satuan", r.s(9)},
                   {"kode_sub_kategori", r.s(10)},
                   {"kode_supplier", r.s(11)},
                   {"nama_barang", r.s(12)},
                   {"qty", damaged ? r.i(14) : r.i(13)},
                   {"tanggal_so_terakhir", r.s(15)},
                   {"jam_so_terakhir", r.s(16)},
                   {"stock_so_terakhir", r.i(17)}});
}

// Replaces the running count's lines, so a resend is harmless.
void saveCountLines(Ctx &ctx)
{
    const json body = parseObject(ctx.req);
    const json &lines = array(body, "detail_barang");
    ctx.db.transaction([&] {
        Row so;
        if (!ctx.db.queryOne("SELECT id, no_stock_opname FROM stock_opnames WHERE running = 1", {}, so))
            badRequest("Tidak ada Stock Opname yang sedang berlangsung");
        // The old lines go first and come back by rollback if a new line is refused, so the count
        // holds either the former list or the complete new one.
        ctx.db.execute("DELETE FROM stock_opname_lines WHERE opname_id = ?", {so.i(0)});
        // finishCount sets the stock from each line, so of two lines with one barcode the later
        // would overwrite the earlier instead of adding to it.
        std::set<std::string> seen;
        for (const json &l : lines) {
            if (!l.is_object()) badRequest("Setiap detail barang harus berupa objek");
            const std::string barcode = text(l, "barcode");
            // A line may leave its count's number out; one that names another count is refused, so
            // lines of an ended count do not get into the running one.
            const std::string number = textOr(l, "no_stock_opname", so.s(1));
            if (number != so.s(1)) badRequest("Nomor Stock Opname " + number + " tidak sedang berlangsung");
            if (!seen.insert(barcode).second) badRequest("Barcode " + barcode + " tercatat dua kali");
            const std::int64_t stock = integerIn(l, "stock", kStock, "Stock barang " + barcode);
            const std::int64_t quantity = integerIn(l, "quantity", kQuantity, "Quantity barang " + barcode);
            Row item;
            // The item supplies defaults for what the line leaves out, with harga_disc as the
            // price. stock is the figure sent by the client; with stock 10 and quantity 8, selisih
            // is 8 - 10 = -2. The item's own stock is not touched before finishCount.
            if (!ctx.db.queryOne(R"SQL(
                SELECT id, kode_barang, nama_barang, kode_satuan, harga_disc
                FROM items WHERE barcode = ?)SQL",
                                 {barcode}, item))
                badRequest("Barang dengan barcode " + barcode + " tidak ditemukan");
            // One convention for the difference: counted minus system stock.
            ctx.db.execute(R"SQL(
                INSERT INTO stock_opname_lines(opname_id, item_id, barcode, harga, kode_satuan, kode_barang,
                                               nama_barang, stock, quantity, selisih, waktu)
                VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))SQL",
                           {so.i(0), item.i(0), barcode, integerOrIn(l, "harga", item.i(4), kMoney, "Harga"),
                            textOr(l, "kode_satuan", item.s(3)), textOr(l, "kode_barang", item.s(1)),
                            textOr(l, "nama_barang", item.s(2)), stock, quantity, quantity - stock,
                            textOr(l, "waktu", localTime(nowSeconds(ctx.config)))});
        }
    });
    replyText(ctx.res, 201, "");
}

void finishCount(Ctx &ctx)
{
    const std::string number = query(ctx.req, "no_stock_opname");
    ctx.db.transaction([&] {
        // Ending the count and booking it are one: of two finishes at once, one finds it ended.
        Row so;
        if (!ctx.db.queryOne(R"SQL(
            UPDATE stock_opnames SET running = 0, finished_at = ?
            WHERE no_stock_opname = ? AND running = 1
            RETURNING id, location, tanggal_lokal)SQL",
                             {isoUtc(nowSeconds(ctx.config)), number}, so)) {
            Row known;
            if (!ctx.db.queryOne("SELECT 1 FROM stock_opnames WHERE no_stock_opname = ?", {number}, known))
                notFound("Stock Opname " + number + " tidak ditemukan");
            badRequest("Stock Opname " + number + " sudah selesai");
        }
        // A column name cannot be bound, so it comes from two fixed texts; startCount admits only
        // TOKO and RETURN as locations.
        const std::string column = so.s(1) == "RETURN" ? "stock_return" : "stock_toko";
        // On SQLite, reading and updating interleave on the writer's connection, which works
        // because the two SQL texts differ and so use separate cached statements.
        ctx.db.each("SELECT item_id, quantity, waktu FROM stock_opname_lines WHERE opname_id = ?", {so.i(0)},
                    [&](const Row &l) {
                        // The stock becomes the counted quantity itself, not the old stock plus
                        // selisih: a count of 8 gives 8 whatever the column held. Items without a
                        // line are not updated.
                        ctx.db.execute("UPDATE items SET " + column + R"SQL( = ?, tanggal_so_terakhir = ?,
                                jam_so_terakhir = ?, stock_so_terakhir = ?
                            WHERE id = ?)SQL",
                                       {l.i(1), so.s(2), l.s(2), l.i(1), l.i(0)});
                    });
    });
    replyMessage(ctx.res, 201, "Stock Opname Berhasil Diselesaikan");
}

void countReport(Ctx &ctx)
{
    const std::string number = query(ctx.req, "no_stock_opname");
    const std::string sort = query(ctx.req, "sort", false);
    const std::string filter = query(ctx.req, "filter", false);
    if (!sort.empty() && sort != "kode_barang" && sort != "nama_barang" && sort != "waktu")
        badRequest("Urutan harus kode_barang, nama_barang atau waktu");
    if (!isAll(filter) && filter != "TOKO" && filter != "RETURN")
        badRequest("Filter harus TOKO, RETURN atau ALL");
    json list = json::array();
    Row so;
    // An unknown number, or a count whose location does not match the filter, gives an empty list
    // rather than an error. A running count is reported as well.
    if (ctx.db.queryOne(std::string(kOpnameColumns) + "WHERE no_stock_opname = ?", {number}, so) &&
        (isAll(filter) || filter == so.s(2)))
        list.push_back(opnameJson(ctx.db, so, sort));
    replyJson(ctx.res, 200, list);
}

void finishedCountNumbers(Ctx &ctx)
{
    const std::string start = query(ctx.req, "start_date"), end = query(ctx.req, "end_date");
    if (!isDate(start) || !isDate(end)) badRequest("Tanggal harus berbentuk yyyy-MM-dd");
    json list = json::array();
    // Both ends are included. Dates in yyyy-MM-dd form sort as text in calendar order, so BETWEEN
    // works on them; tanggal_lokal is the day the count was started with, not the day it ended.
    ctx.db.each(R"SQL(
        SELECT no_stock_opname FROM stock_opnames
        WHERE running = 0 AND tanggal_lokal BETWEEN ? AND ? ORDER BY no_stock_opname)SQL",
                {start, end}, [&](const Row &r) { list.push_back(r.s(0)); });
    replyJson(ctx.res, 200, list);
}

// ---- stock movements ----

void movementInvoice(Ctx &ctx, const std::string &kind)
{
    replyMessage(ctx.res, 200, nextInvoice(ctx.db, kind, localDate(nowSeconds(ctx.config))));
}

void postMovement(Ctx &ctx, const std::string &kind)
{
    const json body = parseObject(ctx.req);
    const auto lines = readLines(body);
    replyMessage(ctx.res, 201, bookMovement(ctx.db, kind, lines, ctx.userId, nowSeconds(ctx.config)));
}

} // namespace

void registerStock(Api &api)
{
    for (const Kind &kind : kKinds) {
        // The handlers run after this loop has ended, so they capture code by value. For ADD the
        // routes are GET add_items/invoice and POST add_items.
        const std::string code = kind.code;
        api.get(std::string(kind.path) + "/invoice", [code](Ctx &ctx) { movementInvoice(ctx, code); });
        api.post(kind.path, [code](Ctx &ctx) { postMovement(ctx, code); });
    }
    // saveCountLines and finishCount need the count that startCount opened; once finished, it can
    // still be read through the report routes.
    api.get("stock_opnames", startCount);
    api.get("stock_opnames/status", runningCount);
    api.get("stock_opnames/detail-item", countItem);
    api.post("stock_opnames", saveCountLines);
    api.post("stock_opnames/finish", finishCount);
    api.get("stock_opnames/report", countReport);
    api.get("stock_opnames/get-number", finishedCountNumbers);
}

} // namespace bo
