// Several back-office PCs on one server: requests from parallel connections over real HTTP, each
// booking exactly once; and a database file of an older or newer schema.
#include "cases.h"
#include "http_util.h"
#include "parallel.h"
#include "schema.h"
#include "sqlite_store.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <set>

namespace
{
using seeded::A;

// One body serves both add_items and mutation_items, so a test switches the direction of a
// movement by the path alone. jumlah follows qty at a price of 1000: 3 pieces give 3000.
json movement(const std::string &barcode, std::int64_t qty)
{
    return json{{"detail_barang",
                 {{{"barcode", barcode},
                   {"qty", qty},
                   {"harga_jual", 1000},
                   {"kode_satuan", "PCS"},
                   {"kondisi", "RUSAK"},
                   {"jumlah", qty * 1000},
                   {"no_ext", ""},
                   {"alasan", ""},
                   {"kode_supplier", "-"},
                   {"type_tindakan", "KIRIM TOKO"}}}}};
}
} // namespace

// Every movement answered 201 is in the stock, and no other: a lost update or a booking that
// answered a failure would show in the sums. The opening stock is small, so some returns are
// refused for want of stock.
TEST_P(ServerTest, ParallelMovementsOnOneItemAllCount)
{
    seed();
    login();
    const std::int64_t openingShop = 20;
    // Written straight to the table, so both columns start from known numbers whatever the seed
    // booked. stock_return has to be 0 for the last check to compare it with the returns alone.
    store()->execute("UPDATE items SET stock_toko = ?, stock_return = 0 WHERE barcode = ?", {openingShop, A});

    constexpr int kClients = 8, kEach = 200;
    std::mutex mutex;
    std::int64_t added = 0, returned = 0;
    std::vector<std::string> numbers;
    std::map<int, int> statuses;
    inParallel(kClients, [&](int client) {
        // Seeding with the client's number gives each thread the same draws on every run; only the
        // order in which the requests meet differs.
        std::mt19937 dice(static_cast<unsigned>(client));
        for (int i = 0; i < kEach; ++i) {
            const bool add = dice() % 2 == 0;
            const std::int64_t qty = 1 + dice() % 5;
            const Reply r = post(add ? "/api/v1/add_items" : "/api/v1/mutation_items", movement(A, qty));
            // The lock is taken after the answer, so the requests themselves overlap and only the
            // tallies wait for each other.
            std::lock_guard lock(mutex);
            ++statuses[r.status];
            if (r.status != 201) continue;
            (add ? added : returned) += qty;
            numbers.push_back(r.message());
        }
    });

    // 1600 answers are expected; a 500, or a 0 for no answer, leaves the sum short.
    EXPECT_EQ(statuses[201] + statuses[400], kClients * kEach)
        << "only bookings and refusals for want of stock";
    EXPECT_GT(statuses[400], 0) << "no return was refused: the case does not reach an empty stock";
    // A return moves pieces from the shop to stock_return: with 20 at the start, 2400 added and
    // 2390 returned, the shop holds 30 and stock_return 2390.
    EXPECT_EQ(stockOf(A), openingShop + added - returned);
    EXPECT_EQ(stockOf(A, "stock_return"), returned);
    EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), numbers.size())
        << "two movements got one number";
    // This also takes in any movements the seed made for the item, so only one direction is
    // checked: each answered number must be among them.
    std::set<std::string> stored;
    store()->each(
        "SELECT m.no_faktur FROM movements m JOIN movement_lines l ON l.movement_id = m.id JOIN items i "
        "ON i.id = l.item_id WHERE i.barcode = ?",
        {A}, [&](const bo::Row &r) { stored.insert(r.s(0)); });
    for (const std::string &number : numbers)
        EXPECT_TRUE(stored.contains(number)) << "the answered number " << number << " has no movement";
}

// The finish of a count books it; a second finish, also one sent at the same moment, is refused.
TEST_P(ServerTest, TwoFinishesOfOneCountAtOnceBookOnce)
{
    seed();
    login();
    const std::string today = bo::localDate(std::time(nullptr));
    // Five rounds give the two finishes more chances to meet. A round can open its count only
    // because the one before was finished, as an open count refuses the next.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const Reply started = get("/api/v1/stock_opnames?location=TOKO&jam=10:00:00&tanggal=" + today);
        ASSERT_EQ(started.status, 200) << started.body;
        const std::string number = started.body;
        // The counted quantity goes from 30 to 34 with the rounds, so the stock check below cannot
        // pass on what an earlier round left. The stock has to end at quantity although selisih is
        // sent as 0.
        const json line{{"barcode", A},           {"harga", 1000},
                        {"kode_satuan", "PCS"},   {"kode_barang", "X"},
                        {"nama_barang", "X"},     {"stock", stockOf(A)},
                        {"quantity", 30 + round}, {"selisih", 0},
                        {"waktu", "10:05:00"},    {"no_stock_opname", number},
                        {"location", "TOKO"}};
        ASSERT_EQ(post("/api/v1/stock_opnames", json{{"detail_barang", {line}}}).status, 201);

        // Sized before the threads start, so each writes its own element and no lock is needed.
        std::vector<Reply> replies(2);
        inParallel(2, [&](int i) {
            replies[static_cast<std::size_t>(i)] =
                call("POST", "/api/v1/stock_opnames/finish?no_stock_opname=" + number, "");
        });
        // Either request may win, so the two statuses are compared without regard to order.
        std::multiset<int> statuses{replies[0].status, replies[1].status};
        EXPECT_EQ(statuses, (std::multiset<int>{201, 400})) << replies[0].body << " / " << replies[1].body;
        for (const Reply &r : replies) {
            if (r.status == 400) {
                EXPECT_EQ(r.message(), "Stock Opname " + number + " sudah selesai");
            }
        }
        EXPECT_EQ(stockOf(A), 30 + round);
    }
    // One finished count for each of the five rounds: the refused finishes left no entry of their
    // own.
    const json finished =
        get("/api/v1/stock_opnames/get-number?start_date=" + today + "&end_date=" + today).data();
    EXPECT_EQ(finished.size(), 5u) << finished.dump();
}

// Codes given by the server ("-") are taken from a counter inside the booking: suppliers posted at
// the same moment get different codes, and a code typed in by hand is passed over.
TEST_P(ServerTest, SuppliersPostedAtOnceGetDifferentCodes)
{
    seed();
    login();
    const auto codes = [&] {
        std::set<std::string> all;
        for (const json &s : get("/api/v1/suppliers").data())
            all.insert(s["kode_supplier"].get<std::string>());
        return all;
    };
    const std::set<std::string> before = codes();
    // The seed's suppliers hold SUP0001 to SUP0005, so the next code given is SUP0006.
    ASSERT_EQ(before.size(), 5u);
    const auto add = [&](const std::string &code) {
        return post("/api/v1/suppliers", json{{"kode_supplier", code}, {"nama_supplier", "BARU"}}).status;
    };
    ASSERT_EQ(add("-"), 201);       // SUP0006
    ASSERT_EQ(add("SUP0008"), 201); // typed in by hand, ahead of the counter

    // The last code given is SUP0006. One of the eight clients gets SUP0007, SUP0008 is skipped as
    // taken, and the other seven get SUP0009 to SUP0015.
    constexpr int kClients = 8;
    std::vector<Reply> replies(kClients);
    inParallel(kClients, [&](int i) {
        replies[static_cast<std::size_t>(i)] =
            post("/api/v1/suppliers",
                 json{{"kode_supplier", "-"}, {"nama_supplier", "BARU " + std::to_string(i)}});
    });
    for (const Reply &r : replies)
        EXPECT_EQ(r.status, 201) << r.body;
    std::set<std::string> added;
    const std::set<std::string> after = codes();
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::inserter(added, added.end()));
    std::set<std::string> expected;
    // Ten codes: the two added one by one above and the eight from the threads. From 10 on the
    // number has two digits, so one zero fewer goes before it: SUP0009, then SUP0010.
    for (int n = 6; n <= 15; ++n)
        expected.insert((n < 10 ? "SUP000" : "SUP00") + std::to_string(n));
    EXPECT_EQ(added, expected) << "one code twice, or one passed by";
}

// The schema keeps codes unique; each duplicate is answered in the words of its own field.
TEST_P(ServerTest, DuplicateKeysAnswerTheirFieldsMessage)
{
    seed();
    login();
    json item = json{{"kode_barang", "BRG900001"},
                     {"barcode", "777"},
                     {"nama_barang", "TEH"},
                     {"kode_sub_kategori", "K01-01-01"},
                     {"kode_supplier", "SUP0001"},
                     {"harga_beli", 1000},
                     {"qty", 1},
                     {"harga_jual", 1500},
                     {"disc_jual", 0},
                     {"disc_rp", 0},
                     {"harga_disc", 1500},
                     {"kode_satuan", "PCS"}};
    ASSERT_EQ(post("/api/v1/item", item).status, 201);
    // Each copy clashes in one field only: the first has a new barcode, the second asks for a new
    // code with "-". With both fields repeated it would be open which message answers.
    json sameCode = item, sameBarcode = item;
    sameCode["barcode"] = "778";
    sameBarcode["kode_barang"] = "-";
    // The PUT case needs the id of an item other than the one just added; it then tries to give
    // that item barcode 777.
    const Reply other = get("/api/v1/item");
    std::string otherId;
    for (const json &i : other.data())
        if (i["barcode"] == A) otherId = i["_id"];
    ASSERT_FALSE(otherId.empty());
    const std::string today = bo::localDate(std::time(nullptr));
    // Leaves a count open for the last case, which is refused although it asks for another
    // location.
    ASSERT_EQ(get("/api/v1/stock_opnames?location=TOKO&jam=10:00:00&tanggal=" + today).status, 200);
    const std::string categoryCode = get("/api/v1/category/all-category").data()[0]["kode_kategori"];

    // The cases run in order: the first bank post creates the code that the second one repeats.
    const std::vector<Case> cases = {
        {"unit", "POST", "/api/v1/unit", R"({"kode_satuan":"PCS","nama_satuan":"X"})", 400,
         "Kode Satuan PCS sudah ada"},
        {"bank", "POST", "/api/v1/banks", json{{"kode_bank", "BKX"}, {"nama_bank", "X"}}.dump(), 201, ""},
        {"bank again", "POST", "/api/v1/banks", json{{"kode_bank", "BKX"}, {"nama_bank", "X"}}.dump(), 400,
         "Kode Bank BKX sudah ada"},
        {"supplier", "POST", "/api/v1/suppliers", R"({"kode_supplier":"SUP0001","nama_supplier":"X"})", 400,
         "Kode Supplier SUP0001 sudah ada"},
        {"category", "POST", "/api/v1/category",
         json{{"kode_kategori", categoryCode}, {"nama_kategori", "X"}, {"parent_kategori", "-"}}.dump(), 400,
         "Kode Kategori " + categoryCode + " sudah ada"},
        {"item code", "POST", "/api/v1/item", sameCode.dump(), 400, "Kode Barang BRG900001 sudah ada"},
        {"item barcode", "POST", "/api/v1/item", sameBarcode.dump(), 400,
         "Barcode 777 sudah dipakai barang lain"},
        {"item barcode on change", "PUT", "/api/v1/item/" + otherId, sameBarcode.dump(), 400,
         "Barcode 777 sudah dipakai barang lain"},
        {"second count", "GET", "/api/v1/stock_opnames?location=RETURN&jam=11:00:00&tanggal=" + today, "",
         400, "Stock Opname Sedang Berlangsung, Silahkan Selesaikan Dahulu"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Reply r = call(c.method, c.path, c.body);
        EXPECT_EQ(r.status, c.status) << r.body;
        // Position 0 means the message starts with the expected words. An empty expectation is
        // found at 0 in any text, so the bank that is added passes too.
        EXPECT_EQ(r.message().find(c.message), 0u) << r.body;
    }
}

// A file of schema version 1 (before the report indexes and the counters) is brought up to date at
// start, keeping its data; the numbering goes on after what it holds.
TEST_F(SqliteServerTest, MigratesAVersionOneFile)
{
    // The server has to let go of the file before it is removed and built again by hand.
    stopServer();
    const std::filesystem::path file = m_dir / "backoffice.sqlite3";
    std::filesystem::remove(file);
    const std::string today = bo::localDate(std::time(nullptr));
    std::string todayDigits = today;
    std::erase(todayDigits, '-');
    {
        // The block closes this store before start() opens the file again.
        bo::SqliteStore old(file);
        bo::migrate(old, 1);
        ASSERT_EQ(bo::storedSchemaVersion(old), 1);
        old.transaction([&] {
            // 41 and 12 are the highest numbers in the file and no counter exists yet, so the
            // numbering has to be taken from these rows and go on with 42 and 13.
            old.execute("INSERT INTO suppliers(kode_supplier, nama_supplier) VALUES ('SUP0041', 'LAMA')");
            old.execute("INSERT INTO movements(kind, no_faktur, tanggal, jam, input_by) VALUES ('ADD', ?, ?, "
                        "'09:00:00', 'admin')",
                        {"TS" + todayDigits + "-0012", today});
        });
    }
    start();
    // Seeding waits until start() has migrated the file, and login() needs the passwords kept in
    // m_demo.
    m_demo = bo::seedDemo(*store(), m_server->config(), {.items = 20, .suppliers = 2, .salesLines = 50});
    login();

    bo::Row row;
    store()->queryOne("PRAGMA user_version", {}, row);
    EXPECT_EQ(row.i(0), bo::schemaVersion());
    // Version 1 lacks both names, so finding the two shows that the later steps ran and not just
    // that the version was set.
    store()->queryOne("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('items_code_name', 'counters')", {},
                      row);
    EXPECT_EQ(row.i(0), 2);
    ASSERT_EQ(post("/api/v1/suppliers", json{{"kode_supplier", "-"}, {"nama_supplier", "BARU"}}).status, 201);
    bool kept = false, numbered = false;
    for (const json &s : get("/api/v1/suppliers").data()) {
        kept = kept || s["kode_supplier"] == "SUP0041";
        numbered = numbered || (s["kode_supplier"] == "SUP0042" && s["nama_supplier"] == "BARU");
    }
    EXPECT_TRUE(kept);
    EXPECT_TRUE(numbered);
    const Reply booked = post("/api/v1/add_items", movement("8990001000001", 1));
    ASSERT_EQ(booked.status, 201) << booked.body;
    EXPECT_EQ(booked.message(), "TS" + todayDigits + "-0013");
}

// A file written by a newer server is not touched: the server refuses to start on it.
TEST_F(SqliteServerTest, RefusesAFileOfANewerSchema)
{
    stopServer();
    const std::filesystem::path file = m_dir / "backoffice.sqlite3";
    {
        bo::SqliteStore newer(file);
        // Only the version number is raised and the tables stay as they were, so the refusal has
        // to come from that number.
        newer.run("PRAGMA user_version = " + std::to_string(bo::schemaVersion() + 1));
    }
    bo::ServerConfig config;
    config.dataDir = m_dir;
    try {
        bo::BackofficeServer server(config);
        ADD_FAILURE() << "the server started on a newer file";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(std::string(e.what()).find("newer than this server knows"), std::string::npos) << e.what();
    }
    bo::SqliteStore after(file);
    EXPECT_EQ(bo::storedSchemaVersion(after), bo::schemaVersion() + 1);
}

// Reads do not wait for a write: while a transaction is open, the item list is answered from the
// last commit, and once it commits the next list (not a kept answer) shows the change.
TEST_P(ServerTest, ReadsAreAnsweredBesideAnOpenWrite)
{
    seed();
    login();
    const auto listed = [&] {
        const Reply r = get("/api/v1/item");
        EXPECT_EQ(r.status, 200) << "no answer while a write was open";
        for (const json &item : r.data())
            if (item["barcode"] == A) return item["qty"].get<std::int64_t>();
        // An item missing from the list gives -1, which the check for at least 0 turns into a stop
        // before the write begins.
        return std::int64_t{-1};
    };
    const std::int64_t before = listed();
    ASSERT_GE(before, 0);
    const std::unique_ptr<bo::Store> writer = store();
    writer->transaction([&] {
        writer->execute("UPDATE items SET stock_toko = ? WHERE barcode = ?", {before + 100, A});
        // This request is sent from inside the transaction's body, so the commit cannot come until
        // it is answered. A read that waited for the writer would get no answer in time.
        EXPECT_EQ(listed(), before) << "a change not yet committed was read";
    });
    // The same list was asked for twice before the commit, so an answer kept from then would still
    // show the old number.
    EXPECT_EQ(listed(), before + 100);
}
