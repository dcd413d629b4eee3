// Reports: computed in SQL from the stored sales, movements, items and counts. The filter values
// "ALL", "semua", "SEMUA" and "-" mean "all"; dates are shop-local "yyyy-MM-dd".
#include "json_out.h"
#include "routes.h"

#include <algorithm>
#include <vector>

namespace bo
{

namespace
{

// Both ends are inclusive, since the queries use them with BETWEEN.
struct Range {
    std::string start, end;
};

// Refuses a malformed date before any SQL runs. A start later than the end is accepted: BETWEEN
// then matches nothing and the report is an empty array.
Range dateRange(const httplib::Request &req)
{
    Range r{query(req, "start_date"), query(req, "end_date")};
    if (!isDate(r.start) || !isDate(r.end)) badRequest("Tanggal harus berbentuk yyyy-MM-dd");
    return r;
}

// Turns each way of saying "all" into an empty string, which the queries test with (?N = '' OR
// ...), so one SQL text serves both the filtered and the unfiltered report.
std::string filter(const httplib::Request &req, const char *key)
{
    const std::string v = query(req, key, false);
    return isAll(v) ? std::string() : v;
}

// The codes of a category and every category below it (bound as ?N with the code).
std::string subtree(int param)
{
    // The explicit number lets one bound value serve both the caller's empty test and the root of
    // the tree: subtree(4) starts from ?4. The text brings its own parentheses, so the ")" callers
    // append closes their "(?4 = '' OR" group.
    const std::string p = "?" + std::to_string(param);
    return "(WITH RECURSIVE tree(code) AS (SELECT " + p + R"SQL(
            UNION ALL SELECT c.kode_kategori FROM categories c JOIN tree t ON c.parent_kategori = t.code)
        SELECT code FROM tree))SQL";
}

// Streams rows ordered by a group key (column 0) as [{header..., "detail_barang": [lines...]}].
template <typename Header, typename Line>
void grouped(Store &db, const std::string &sql, const Params &params, const char *linesKey, JsonOut &out,
             Header header, Line line)
{
    // Each key is compared only with that of the row before, so the SQL must put equal keys next
    // to each other; otherwise the same group would be written twice.
    out.beginArray();
    bool open = false;
    std::string current;
    db.each(sql, params, [&](const Row &r) {
        const std::string key = r.s(0);
        // The open flag is needed besides the comparison: current starts empty, so a first row
        // whose key is empty would otherwise open no group.
        if (!open || key != current) {
            if (open) out.endArray().endObject();
            out.beginObject();
            // Called with the group's first row only, so a header should use columns that are the
            // same throughout the group.
            header(r);
            out.key(linesKey).beginArray();
            open = true;
            current = key;
        }
        // The row that opened a group also comes through here and becomes its first line.
        out.beginObject();
        line(r);
        out.endObject();
    });
    // No later row closes the last group, so it is closed here. Without rows nothing was opened
    // and the result is an empty array.
    if (open) out.endArray().endObject();
    out.endArray();
}

JsonOut invoiceNumbers(Ctx &ctx)
{
    JsonOut out;
    out.beginArray();
    ctx.db.each("SELECT no_transaksi FROM sales ORDER BY no_transaksi", {},
                [&](const Row &r) { out.beginObject().kv("no_transaksi", r.s(0)).endObject(); });
    out.endArray();
    return out;
}

JsonOut salesReport(Ctx &ctx)
{
    const Range range = dateRange(ctx.req);
    // With start "A1" and no end, lo and hi are both "A1" and only that invoice matches. With only
    // the end "A9", lo stays empty and switches its test off. The date range applies in either
    // case.
    const std::string from = query(ctx.req, "start_faktur", false), to = query(ctx.req, "end_faktur", false);
    // One number: that invoice; two: the range between them; only the last: up to it.
    std::string lo = from, hi = to.empty() ? from : to;
    JsonOut out;
    out.beginArray();
    ctx.db.each(R"SQL(
        SELECT no_transaksi, tanggal, jam, kasir, sub_total, total, diskon, pembulatan, tax FROM sales
        WHERE tanggal BETWEEN ?1 AND ?2 AND (?3 = '' OR no_transaksi >= ?3)
          AND (?4 = '' OR no_transaksi <= ?4)
        ORDER BY no_transaksi)SQL",
                {range.start, range.end, lo, hi}, [&](const Row &r) {
                    out.beginObject()
                        .kv("no_transaksi", r.s(0))
                        .kv("tanggal", r.s(1))
                        .kv("jam", r.s(2))
                        .kv("kasir", r.s(3))
                        .kv("sub_total", r.i(4))
                        .kv("total", r.i(5))
                        .kv("diskon", r.i(6))
                        .kv("pembulatan", r.i(7))
                        .kv("tax", r.i(8))
                        .endObject();
                });
    out.endArray();
    return out;
}

// DETAIL joins items, sales and lines in memory and adds a total per item; REKAP lets SQL add up
// the lines and streams them through grouped().
JsonOut itemSalesReport(Ctx &ctx)
{
    const Range range = dateRange(ctx.req);
    const std::string barcode = filter(ctx.req, "barcode"), category = filter(ctx.req, "kode_kategori");
    const std::string type = query(ctx.req, "type");
    // Only REKAP uses this text and its params. DETAIL applies the same date, barcode and category
    // filters in its own queries, so a change to a filter has to be made in both places.
    const std::string where = R"SQL(
        FROM sales s JOIN sales_lines l ON l.sale_id = s.id JOIN items i ON i.id = l.item_id
        WHERE s.tanggal BETWEEN ?1 AND ?2 AND (?3 = '' OR i.barcode = ?3)
          AND (?4 = '' OR i.kode_sub_kategori IN )SQL" +
                              subtree(4) + ") ";
    const Params params{range.start, range.end, barcode, category};
    JsonOut out;
    if (type == "DETAIL") {
        // The invoices and their lines are read in stored order and bucketed per item in memory:
        // cheaper than letting SQLite sort 100,000 wide rows. A line holds only numbers; the
        // invoice's texts are kept once per invoice.
        struct Item {
            std::string code, name;
        };
        struct Sale {
            std::string number, date, cashier;
        };
        // Positions instead of texts keep a line small and make sorting a comparison of integers;
        // the texts are looked up only when the line is written.
        struct Line {
            std::uint32_t item; // position in items, which are in code order
            std::uint32_t sale; // position in sales, which are in number order
            std::int64_t qty, price, discount, subTotal;
        };
        // Ids are row ids, dense from 1: positions are found by id in a plain array.
        constexpr std::uint32_t kNone = UINT32_MAX;
        // Makes a table indexed directly by id, with every slot at kNone: a largest id of 7 gives
        // 8 slots, 0 to 7. On an empty table MAX(id) is NULL, which leaves the single slot 0. The
        // memory grows with the largest id, not with the number of rows chosen.
        auto positions = [&](const char *table) {
            std::int64_t last = 0;
            ctx.db.each(std::string("SELECT MAX(id) FROM ") + table, {},
                        [&](const Row &r) { last = r.isNull(0) ? 0 : r.i(0); });
            return std::vector<std::uint32_t>(static_cast<std::size_t>(last) + 1, kNone);
        };
        // Gives kNone both for an id outside the table and for one whose row was filtered out, so
        // callers need a single test.
        auto at = [&](const std::vector<std::uint32_t> &byId, std::int64_t id) {
            return id >= 0 && static_cast<std::size_t>(id) < byId.size() ? byId[static_cast<std::size_t>(id)]
                                                                         : kNone;
        };
        std::vector<Item> items;
        std::vector<std::uint32_t> itemById = positions("items");
        // The parameters are numbered afresh here: the category is ?2, hence subtree(2) and not
        // the subtree(4) of the text above.
        ctx.db.each(R"SQL(
            SELECT id, kode_barang, nama_barang FROM items i
            WHERE (?1 = '' OR i.barcode = ?1) AND (?2 = '' OR i.kode_sub_kategori IN )SQL" +
                        subtree(2) + ") ORDER BY kode_barang",
                    {barcode, category}, [&](const Row &r) {
                        // The position is taken before push_back, when size() is still the index
                        // the new element will get. Swapping the two lines would shift every
                        // position by one.
                        itemById[static_cast<std::size_t>(r.i(0))] = static_cast<std::uint32_t>(items.size());
                        items.push_back({r.t(1), r.t(2)});
                    });
        std::vector<Sale> sales;
        std::vector<std::uint32_t> saleById = positions("sales");
        // ORDER BY matters beyond the output: it makes a sale's position rank by invoice number,
        // which the sort of the lines relies on.
        ctx.db.each(R"SQL(
            SELECT id, no_transaksi, tanggal, kasir FROM sales
            WHERE tanggal BETWEEN ?1 AND ?2 ORDER BY no_transaksi)SQL",
                    {range.start, range.end}, [&](const Row &r) {
                        saleById[static_cast<std::size_t>(r.i(0))] = static_cast<std::uint32_t>(sales.size());
                        sales.push_back({r.t(1), r.t(2), r.t(3)});
                    });
        std::vector<Line> lines;
        // Four lines per sale is only an estimate to spare reallocations; the vector still grows
        // when there are more.
        lines.reserve(sales.size() * 4);
        // Filters by date only. Lines of items outside the barcode or category filter are read too
        // and dropped in the callback.
        ctx.db.each(R"SQL(
            SELECT l.item_id, l.sale_id, l.qty, l.harga_jual, l.diskon, l.sub_total
            FROM sales s JOIN sales_lines l ON l.sale_id = s.id WHERE s.tanggal BETWEEN ?1 AND ?2)SQL",
                    {range.start, range.end}, [&](const Row &r) {
                        const std::uint32_t item = at(itemById, r.i(0)), sale = at(saleById, r.i(1));
                        // Skips the line of an item that the filters left out. The return leaves
                        // only this callback, so reading goes on with the next row.
                        if (item == kNone || sale == kNone) return;
                        lines.push_back({item, sale, r.i(2), r.i(3), r.i(4), r.i(5)});
                    });
        // By item code, then invoice number; an invoice's lines of one item stay in stored order.
        std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
            // Comparing positions gives the order by item code and invoice number without touching
            // the texts, because items and sales were filled in that order.
            return a.item != b.item ? a.item < b.item : a.sale < b.sale;
        });
        out.beginArray();
        std::size_t k = 0;
        // Each pass starts at the first line of an item, and the inner loop moves k past all its
        // lines. That loop runs at least once, so k always advances. Items without a sale in the
        // range have no line and do not appear.
        while (k < lines.size()) {
            const std::uint32_t item = lines[k].item;
            std::int64_t grandTotal = 0;
            out.beginObject().kv("kode_barang", items[item].code).kv("nama_barang", items[item].name);
            out.key("detail_faktur").beginArray();
            for (; k < lines.size() && lines[k].item == item; ++k) {
                const Line &line = lines[k];
                const Sale &sale = sales[line.sale];
                // Sums this item's lines across its invoices: sub totals of 5000 and 3000 give
                // 8000. It is written after the array because it is known only then.
                grandTotal += line.subTotal;
                out.beginObject()
                    .kv("no_transaksi", sale.number)
                    .kv("tanggal", sale.date)
                    .kv("kasir", sale.cashier)
                    .kv("qty", line.qty)
                    .kv("harga_jual", line.price)
                    .kv("diskon", line.discount)
                    .kv("sub_total", line.subTotal)
                    .endObject();
            }
            out.endArray().kv("grandTotal", grandTotal).endObject();
        }
        out.endArray();
    } else if (type == "REKAP") {
        // One group per item, one line per day and price.
        grouped(
            ctx.db,
            R"SQL(
                SELECT i.kode_barang, i.nama_barang, s.tanggal, l.harga_jual, SUM(l.qty), SUM(l.diskon),
                       SUM(l.sub_total))SQL" +
                where + R"SQL(
                    GROUP BY i.kode_barang, i.nama_barang, s.tanggal, l.harga_jual
                    ORDER BY i.kode_barang, s.tanggal, l.harga_jual)SQL",
            params, "detail_barang", out, [&](const Row &r) { out.kv("_id", r.s(0)); },
            [&](const Row &r) {
                // A line stands for one item, day and price: an item sold at 1000 and at 900 on
                // the same day gives two lines, each with its own sums.
                out.kv("kode_barang", r.s(0))
                    .kv("nama_barang", r.s(1))
                    .kv("tanggal", r.s(2))
                    .kv("harga_jual", r.i(3))
                    .kv("qty", r.i(4))
                    .kv("diskon", r.i(5))
                    .kv("sub_total", r.i(6));
            });
    } else
        badRequest("Jenis laporan harus DETAIL atau REKAP");
    return out;
}

JsonOut cashierIncomeReport(Ctx &ctx)
{
    const Range range = dateRange(ctx.req);
    const std::string kasir = filter(ctx.req, "kasir");
    JsonOut out;
    out.beginArray();
    // The cost comes from a subquery per sale instead of a join with the lines. A join would
    // repeat the sale's own amounts for each line, so a sale of 10000 with three lines would add
    // 30000 to the total.
    ctx.db.each(R"SQL(
        SELECT s.kasir, s.tanggal, SUM(s.sub_total), SUM(s.diskon),
               SUM((SELECT SUM(l.qty * l.harga_beli) FROM sales_lines l WHERE l.sale_id = s.id)), SUM(s.total)
        FROM sales s WHERE s.tanggal BETWEEN ?1 AND ?2 AND (?3 = '' OR s.kasir = ?3)
        GROUP BY s.tanggal, s.kasir ORDER BY s.tanggal, s.kasir)SQL",
                {range.start, range.end, kasir}, [&](const Row &r) {
                    // The margin is the sales total less the purchase cost: 10000 sold at a cost
                    // of 7000 gives 3000. The opening balance is a constant 0, so the closing
                    // balance equals total_jual.
                    out.beginObject()
                        .kv("kasir", r.s(0))
                        .kv("tanggal", r.s(1))
                        .kv("sub_total", r.i(2))
                        .kv("diskon", r.i(3))
                        .kv("harga_beli", r.i(4))
                        .kv("total_jual", r.i(5))
                        .kv("margin", r.i(5) - r.i(4))
                        .kv("saldo_awal", std::int64_t{0})
                        .kv("saldo_akhir", r.i(5))
                        .endObject();
                });
    out.endArray();
    return out;
}

JsonOut promoReport(Ctx &ctx)
{
    const Range range = dateRange(ctx.req);
    const std::string promo = filter(ctx.req, "kode_promo");
    JsonOut out;
    out.beginArray();
    // Gives one entry per stored sales_promos row, so an invoice number can repeat; sp.id keeps
    // the entries of one invoice in a fixed order.
    ctx.db.each(R"SQL(
        SELECT i.barcode, p.deskripsi, sp.hadiah, p.kode_promo, i.nama_barang, s.no_transaksi, sp.quantity
        FROM sales_promos sp JOIN sales s ON s.id = sp.sale_id JOIN promos p ON p.id = sp.promo_id
        JOIN items i ON i.id = sp.item_id
        WHERE s.tanggal BETWEEN ?1 AND ?2 AND (?3 = '' OR p.kode_promo = ?3)
        ORDER BY s.no_transaksi, sp.id)SQL",
                {range.start, range.end, promo}, [&](const Row &r) {
                    out.beginObject()
                        .kv("barcode", r.s(0))
                        .kv("deskripsi", r.s(1))
                        .kv("hadiah", r.s(2))
                        .kv("kode_promo", r.s(3))
                        .kv("nama_barang", r.s(4))
                        .kv("no_transaksi", r.s(5))
                        .kv("quantity", r.i(6))
                        .endObject();
                });
    out.endArray();
    return out;
}

// Does its own grouping because grouped() has no step for the end of a group, and margin_disc can
// be written only after the invoice's last line.
JsonOut invoiceMarginReport(Ctx &ctx)
{
    const Range range = dateRange(ctx.req);
    JsonOut out;
    std::int64_t marginSum = 0, discount = 0;
    out.beginArray();
    bool open = false;
    std::string current;
    // Reads marginSum and discount by reference, so it must run before they are set for the next
    // invoice.
    auto closeGroup = [&] { out.endArray().kv("margin_disc", marginSum - discount).endObject(); };
    ctx.db.each(
        R"SQL(
            SELECT s.no_transaksi, s.tanggal, s.diskon, i.kode_barang, i.nama_barang, l.qty, l.harga_beli,
                   l.harga_jual, l.sub_total, i.barcode
            FROM sales s JOIN sales_lines l ON l.sale_id = s.id JOIN items i ON i.id = l.item_id
            WHERE s.tanggal BETWEEN ?1 AND ?2 ORDER BY s.no_transaksi, l.id)SQL",
        {range.start, range.end}, [&](const Row &r) {
            if (!open || r.s(0) != current) {
                if (open) closeGroup();
                out.beginObject().kv("no_transaksi", r.s(0)).kv("tanggal", r.s(1)).kv("discount", r.i(2));
                out.key("detail_barang").beginArray();
                open = true;
                current = r.s(0);
                // The sum starts again for each invoice. The invoice's discount is taken once from
                // its first row, as the join repeats it on every line.
                marginSum = 0;
                discount = r.i(2);
            }
            // Quantity 3 bought at 2000 gives a modal of 6000, and with a sub total of 7500 a
            // margin of 1500. If that is the only line and the invoice discount is 500,
            // margin_disc is 1000.
            const std::int64_t modal = r.i(5) * r.i(6);
            const std::int64_t margin = r.i(8) - modal;
            marginSum += margin;
            out.beginObject()
                .kv("kode_barang", r.s(3))
                .kv("nama_barang", r.s(4))
                .kv("qty", r.i(5))
                .kv("harga_beli", r.i(6))
                .kv("modal", modal)
                .kv("harga_jual", r.i(7))
                .kv("margin", margin)
                .kv("barcode", r.s(9))
                .endObject();
        });
    // The last invoice has no following row to close it, so its margin_disc is written here.
    if (open) closeGroup();
    out.endArray();
    return out;
}

JsonOut itemMarginReport(Ctx &ctx)
{
    const Range range = dateRange(ctx.req);
    const std::string barcode = filter(ctx.req, "barcode");
    JsonOut out;
    // One line per item, day and prices.
    grouped(
        ctx.db,
        R"SQL(
            SELECT i.kode_barang, i.nama_barang, s.tanggal, SUM(l.qty), l.harga_beli, l.harga_jual,
                   SUM(l.diskon), SUM(l.sub_total), i.barcode
            FROM sales s JOIN sales_lines l ON l.sale_id = s.id JOIN items i ON i.id = l.item_id
            WHERE s.tanggal BETWEEN ?1 AND ?2 AND (?3 = '' OR i.barcode = ?3)
            GROUP BY i.kode_barang, i.nama_barang, i.barcode, s.tanggal, l.harga_beli, l.harga_jual
            ORDER BY i.kode_barang, s.tanggal)SQL",
        {range.start, range.end, barcode}, "detail_barang", out,
        [&](const Row &r) { out.kv("kode_barang", r.s(0)).kv("nama_barang", r.s(1)); },
        [&](const Row &r) {
            // Multiplying the summed quantity by one price is right only because GROUP BY includes
            // both prices. The margin starts from the summed sub totals, not from dijual: 5 pieces
            // bought at 1000, priced at 1500 and with sub totals of 7000 give modal 5000, dijual
            // 7500 and margin 2000.
            const std::int64_t qty = r.i(3), modal = qty * r.i(4), dijual = qty * r.i(5);
            out.kv("tanggal", r.s(2))
                .kv("qty", qty)
                .kv("harga_beli", r.i(4))
                .kv("modal", modal)
                .kv("harga_jual", r.i(5))
                .kv("dijual", dijual)
                .kv("margin", r.i(7) - modal)
                .kv("discount", r.i(6))
                .kv("barcode", r.s(8));
        });
    return out;
}

JsonOut bestSellerReport(Ctx &ctx)
{
    const Range range = dateRange(ctx.req);
    const std::string type = query(ctx.req, "type");
    // Must come before the order is chosen below, where anything other than QUANTITY would be
    // sorted as NILAI.
    if (type != "QUANTITY" && type != "NILAI") badRequest("Tipe harus QUANTITY atau NILAI");
    std::int64_t length = 0;
    try {
        // std::stoll stops at the first character it can't use: "10abc" gives 10 with used at 2,
        // while the text has 5 characters. The throw goes to the catch just below, so trailing
        // text gets the same answer as no number or one too large.
        std::size_t used = 0;
        const std::string text = query(ctx.req, "data_length");
        length = std::stoll(text, &used);
        if (used != text.size()) throw std::invalid_argument("data_length");
    } catch (const std::exception &) {
        badRequest("data_length harus berupa bilangan bulat");
    }
    if (length <= 0) length = -1; // 0: no limit
    // ORDER BY terms can't be bound as parameters, so one of two fixed texts is joined into the
    // SQL. Equal sellers are ordered by the other measure and then by kode_barang.
    const std::string order =
        type == "QUANTITY" ? "qty_jual DESC, sub_total_jual DESC" : "sub_total_jual DESC, qty_jual DESC";
    JsonOut out;
    out.beginArray();
    // stock, harga_beli and harga_jual come from the item as it is now, while sub_total_beli adds
    // up the purchase prices kept on the sale lines. It need not equal harga_beli times qty_jual
    // after a price change.
    ctx.db.each(R"SQL(
        SELECT i.barcode, i.nama_barang, i.stock_toko, i.harga_beli, SUM(l.qty * l.harga_beli),
               SUM(l.qty) AS qty_jual, i.harga_jual, SUM(l.sub_total) AS sub_total_jual
        FROM sales s JOIN sales_lines l ON l.sale_id = s.id JOIN items i ON i.id = l.item_id
        WHERE s.tanggal BETWEEN ?1 AND ?2 GROUP BY i.id ORDER BY )SQL" +
                    order + ", i.kode_barang LIMIT ?3",
                {range.start, range.end, length}, [&](const Row &r) {
                    out.beginObject()
                        .kv("barcode", r.s(0))
                        .kv("nama_barang", r.s(1))
                        .kv("stock", r.i(2))
                        .kv("harga_beli", r.i(3))
                        .kv("sub_total_beli", r.i(4))
                        .kv("qty_jual", r.i(5))
                        .kv("harga_jual", r.i(6))
                        .kv("sub_total_jual", r.i(7))
                        .endObject();
                });
    out.endArray();
    return out;
}

JsonOut stockReport(Ctx &ctx)
{
    const std::string category = filter(ctx.req, "kode_sub_kategori");
    std::string sort = query(ctx.req, "sort_by", false);
    if (sort.empty()) sort = "kode_barang";
    // The value goes into the SQL text as a column name, so this check must stay ahead of the
    // query. A new sort order has to be a column of items and be added here.
    if (sort != "nama_barang" && sort != "kode_barang" && sort != "barcode")
        badRequest("Urutan harus nama_barang, kode_barang atau barcode");
    JsonOut out;
    out.beginArray();
    // Takes no date range and lists unsold items too: for them the subquery finds no sale and
    // last_jual is "-". MAX finds the latest day because yyyy-MM-dd text sorts by time.
    ctx.db.each(R"SQL(
        SELECT i.kode_barang, i.barcode, i.nama_barang, COALESCE(sp.nama_supplier, '-'), i.harga_beli,
               COALESCE((SELECT MAX(s.tanggal) FROM sales_lines l JOIN sales s ON s.id = l.sale_id
                         WHERE l.item_id = i.id), '-'),
               i.harga_jual, i.disc_jual, i.disc_rp, i.stock_toko, i.stock_return
        FROM items i LEFT JOIN suppliers sp ON sp.kode_supplier = i.kode_supplier
        WHERE (?1 = '' OR i.kode_sub_kategori IN )SQL" +
                    subtree(1) + ") ORDER BY i." + sort + ", i.kode_barang",
                {category}, [&](const Row &r) {
                    // disc_jual is read as a floating value and cut toward zero for output, so
                    // 12.5 goes out as 12.
                    out.beginObject()
                        .kv("kode_barang", r.s(0))
                        .kv("barcode", r.s(1))
                        .kv("nama_barang", r.s(2))
                        .kv("nama_supplier", r.s(3))
                        .kv("harga_beli", r.i(4))
                        .kv("last_jual", r.s(5))
                        .kv("harga_jual", r.i(6))
                        .kv("disc", static_cast<std::int64_t>(r.d(7)))
                        .kv("disc_rp", r.i(8))
                        .kv("stock_toko", r.i(9))
                        .kv("stock_return", r.i(10))
                        .endObject();
                });
    out.endArray();
    return out;
}

JsonOut newItemsReport(Ctx &ctx)
{
    const Range range = dateRange(ctx.req);
    JsonOut out;
    // The group key is the entry date, which the SQL selects as column 0 and sorts by first, as
    // grouped() needs. The date is therefore written once in the header and not on each line.
    grouped(
        ctx.db,
        R"SQL(
            SELECT i.tanggal_input, i.kode_barang, i.barcode, i.nama_barang, i.kode_satuan,
                   COALESCE(s.nama_supplier, '-'), i.qty_awal
            FROM items i LEFT JOIN suppliers s ON s.kode_supplier = i.kode_supplier
            WHERE i.tanggal_input BETWEEN ?1 AND ?2 ORDER BY i.tanggal_input, i.kode_barang)SQL",
        {range.start, range.end}, "detail_barang", out, [&](const Row &r) { out.kv("tanggal", r.s(0)); },
        [&](const Row &r) {
            out.kv("kode_barang", r.s(1))
                .kv("barcode", r.s(2))
                .kv("nama_barang", r.s(3))
                .kv("satuan", r.s(4))
                .kv("nama_supplier", r.s(5))
                .kv("quantity", r.i(6));
        });
    return out;
}

// The pointers refer to string literals, which live as long as the program, so copies of this
// struct stay valid.
struct MovementReport {
    const char *path, *kind, *numberKey;
};

// registerReports adds one route per row, so another movement kind with the same layout needs only
// a new row here.
const MovementReport kMovementReports[] = {{"reports/add_stocks", "ADD", "no_kirim"},
                                           {"reports/mutation_items", "RETUR", "_id"},
                                           {"reports/take_items", "TAKE", "_id"},
                                           {"reports/waste_items", "WASTE", "_id"}};

// Serves every row of the table with one SQL text: the kind is bound as a parameter, and only the
// JSON key of the document number differs in the output.
JsonOut movementReport(Ctx &ctx, const MovementReport &report)
{
    const Range range = dateRange(ctx.req);
    JsonOut out;
    // "harga_satuan" is the line's unit price and "margin" the line's value (qty x price).
    grouped(
        ctx.db, R"SQL(
            SELECT m.no_faktur, m.tanggal, l.barcode, l.nama_barang, l.qty, l.harga_jual
            FROM movements m JOIN movement_lines l ON l.movement_id = m.id
            WHERE m.kind = ?1 AND m.tanggal BETWEEN ?2 AND ?3 ORDER BY m.tanggal, m.no_faktur, l.id)SQL",
        {std::string(report.kind), range.start, range.end}, "detail_barang", out,
        [&](const Row &r) { out.kv(report.numberKey, r.s(0)).kv("tanggal", r.s(1)); },
        [&](const Row &r) {
            out.kv("barcode", r.s(2))
                .kv("nama_barang", r.s(3))
                .kv("qty", r.i(4))
                .kv("harga_satuan", r.i(5))
                .kv("margin", r.i(4) * r.i(5));
        });
    return out;
}

} // namespace

void registerReports(Api &api)
{
    api.getCached("sales/faktur-only", invoiceNumbers);
    api.getCached("reports/sales", salesReport);
    api.getCached("reports/sales/item", itemSalesReport);
    api.getCached("reports/sales/pendapatan-kasir", cashierIncomeReport);
    api.getCached("reports/promos", promoReport);
    api.getCached("reports/sales/margin-per-faktur", invoiceMarginReport);
    api.getCached("reports/sales/margin-per-barang", itemMarginReport);
    api.getCached("reports/sales/best-seller", bestSellerReport);
    api.getCached("reports/stocks", stockReport);
    api.getCached("reports/add_items", newItemsReport);
    // The lambda keeps its own copy of the table row, which binds each path to its kind and number
    // key.
    for (const MovementReport &report : kMovementReports)
        api.getCached(report.path, [report](Ctx &ctx) { return movementReport(ctx, report); });
}

} // namespace bo
