/*
 * Fills an empty database with a shop in the order its rows need: users and master data, items,
 * promotions, a year of sales, then stock movements and two counts. The choices for all of these
 * come from one seeded generator, so adding, removing or moving a single draw changes every draw
 * after it. Ids returned by earlier inserts are used by later ones, and the items are kept in
 * memory so that sales can track their stock. Passwords are hashed before the transaction, and the
 * login file is written after it.
 */
#include "demo.h"

#include "http_util.h"
#include "passwords.h"
#include "server_config.h"
#include "stock.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <ctime>
#include <random>
#include <stdexcept>
#include <vector>

namespace bo
{

namespace
{

// mt19937_64's output sequence is fixed by the standard; the distributions are not, so draw by hand.
class Dice
{
public:
    explicit Dice(std::uint64_t seed) : m_gen(seed) {}
    // Takes the remainder by the number of values in the range: between(1, 6) gets 0 to 5 from the
    // remainder by 6 and adds 1. `hi` must not be below `lo`; with hi = lo - 1 the divisor would
    // be zero.
    std::int64_t between(std::int64_t lo, std::int64_t hi) // inclusive
    {
        return lo + static_cast<std::int64_t>(m_gen() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    // chance(3) is true for the draws 1, 2 and 3 out of 100, so 0 is never true and 100 always is.
    bool chance(int percent) { return between(1, 100) <= percent; }
    // Returns a reference into `a`, so the array must outlive the use of the result.
    template <typename T, std::size_t N> const T &pick(const std::array<T, N> &a)
    {
        return a[static_cast<std::size_t>(between(0, N - 1))];
    }

private:
    std::mt19937_64 m_gen;
};

// Zeros in front up to `width`; a longer number is kept whole rather than cut. pad(7, 4) gives
// "0007" and pad(12345, 4) gives "12345".
std::string pad(std::int64_t n, int width)
{
    std::string s = std::to_string(n);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return s;
}

// Nearest multiple of `step` for values from zero up, with a half rounded up: with step 100, 1249
// gives 1200 and 1250 gives 1300.
std::int64_t roundTo(std::int64_t v, std::int64_t step)
{
    return (v + step / 2) / step * step;
}

// Local midnight of the day `daysAgo` days before today.
std::int64_t localMidnight(std::int64_t now, int daysAgo)
{
    std::time_t t = static_cast<std::time_t>(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The day may fall to zero or below, or past the month's end when `daysAgo` is negative;
    // mktime carries it into the right month and year.
    tm.tm_mday -= daysAgo;
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    // Lets mktime work out whether summer time holds on that day, instead of carrying over today's
    // setting, which could shift the result by an hour.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

// Takes the digits by position, so it needs the form YYYY-MM-DD: "2024-06-17" gives "20240617".
std::string compact(const std::string &date)
{
    return date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2);
}

// An inserted item as the later steps need it. `disc` is a percentage of `jual`. `stock` is
// counted down by the sales loop and written back once after it; the movements and counts then
// read the stock from the database instead.
struct Item {
    std::int64_t id;
    std::string kode, barcode, nama, satuan, supplier;
    std::int64_t beli, jual, disc;
    std::int64_t stock;
};

// A promotion as the sales loop checks it. `item` and `gift` are positions in the `items` vector,
// not row ids; `refQty` is the least quantity on one sales line that earns it, and `used` counts
// up to `kuota`.
struct Promo {
    std::int64_t id;
    std::string type, typePromo;
    std::int64_t value, kuota, used = 0;
    std::size_t item, gift;
    std::int64_t refQty;
    int startDay, endDay; // days ago; endDay < 0: still valid
};

void writeLogins(const std::filesystem::path &file, const std::map<std::string, std::string> &logins)
{
    std::string text;
    for (const auto &[user, password] : logins)
        text += user + " " + password + "\n";
    // A file left from an earlier run has to go first, because the O_EXCL below refuses a path
    // that exists.
    std::filesystem::remove(file);
    // The mode is given at creation, so the passwords are at no moment in a file that other users
    // can read. O_EXCL also keeps the write from landing in an existing file with wider rights or
    // behind a link.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write " + file.string());
    // A short write counts as a failure. The outcome is kept until the descriptor is closed, so
    // that it does not leak when the exception is thrown.
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!ok) throw std::runtime_error("cannot write " + file.string());
}

} // namespace

// With any user present it returns the default result: `seeded` false and no logins. The size must
// allow at least one item and one supplier, since positions are drawn from both lists and item
// positions are taken modulo the item count.
DemoResult seedDemo(Store &db, const ServerConfig &config, const DemoSize &size)
{
    DemoResult result;
    Row row;
    // An aggregate without GROUP BY yields one row even for an empty table, so the row can be read
    // without checking for its presence.
    db.queryOne("SELECT COUNT(*) FROM users", {}, row);
    if (row.i(0) > 0) return result;

    Dice dice(size.seed);
    // Read once, so that the dates below are all counted back from the same moment even if
    // midnight passes during the run.
    const std::int64_t now = nowSeconds(config);
    const std::string today = localDate(now);
    // Making the passwords takes no draw from `dice`, so they have no influence on the shop's
    // contents.
    for (const char *user : {"admin", "kasir1"})
        result.logins[user] = randomPassword(12);
    // Hash outside the transaction: it is the slow part and touches no table.
    const std::string adminHash = hashPassword(result.logins["admin"], config.passwordRounds);
    const std::string kasirHash = hashPassword(result.logins["kasir1"], config.passwordRounds);

    // One transaction, because the user check above takes a database with users for a finished
    // one: users committed ahead of the rest would keep a second run from filling it.
    db.transaction([&] {
        db.execute("INSERT INTO users VALUES ('admin', 'ADMINISTRATOR', '1', ?)", {adminHash});
        db.execute("INSERT INTO users VALUES ('kasir1', 'KASIR SATU', '2', ?)", {kasirHash});
        // Two more cashiers ring up sales; their accounts are locked ("!" matches no password).
        db.execute("INSERT INTO users VALUES ('kasir2', 'KASIR DUA', '2', '!')");
        db.execute("INSERT INTO users VALUES ('kasir3', 'KASIR TIGA', '2', '!')");

        // Code first, name second; the items below store the code.
        const std::array<std::array<const char *, 2>, 8> units = {{{"PCS", "PIECES"},
                                                                   {"BOX", "BOX"},
                                                                   {"KG", "KILOGRAM"},
                                                                   {"LTR", "LITER"},
                                                                   {"PAK", "PAK"},
                                                                   {"BTL", "BOTOL"},
                                                                   {"DUS", "DUS"},
                                                                   {"SCH", "SACHET"}}};
        for (const auto &u : units)
            db.execute("INSERT INTO units(kode_satuan, nama_satuan) VALUES (?, ?)", {u[0], u[1]});
        // The movements below use BAIK, RUSAK and KADALUWARSA from this list, spelled the same
        // way.
        for (const char *k : {"BAIK", "RUSAK", "KADALUWARSA", "KEMASAN RUSAK"})
            db.execute("INSERT INTO conditions(kondisi) VALUES (?)", {k});
        const std::array<std::array<const char *, 2>, 4> banks = {{{"BCA", "BANK CENTRAL ASIA"},
                                                                   {"BRI", "BANK RAKYAT INDONESIA"},
                                                                   {"MDR", "BANK MANDIRI"},
                                                                   {"BNI", "BANK NEGARA INDONESIA"}}};
        for (const auto &b : banks)
            db.execute("INSERT INTO banks(kode_bank, nama_bank) VALUES (?, ?)", {b[0], b[1]});
        db.execute(R"SQL(
            INSERT INTO bank_accounts(kode_bank, atas_nama, no_rekening)
            VALUES ('BCA', 'TOKO SEJAHTERA', '1234567890'),
                   ('BRI', 'TOKO SEJAHTERA', '002101000123'),
                   ('MDR', 'BUDI SANTOSO', '1370012345678'))SQL");

        const std::array<const char *, 10> firms = {"SUMBER", "MAJU",      "SENTOSA", "ABADI", "JAYA",
                                                    "MAKMUR", "SEJAHTERA", "LESTARI", "MULIA", "BERKAH"};
        const std::array<const char *, 8> towns = {"JAKARTA", "BANDUNG",  "SURABAYA", "SEMARANG",
                                                   "MEDAN",   "MAKASSAR", "DENPASAR", "YOGYAKARTA"};
        // The codes are kept so that each item can draw its supplier from them.
        std::vector<std::string> suppliers;
        for (int s = 1; s <= size.suppliers; ++s) {
            const std::string code = "SUP" + pad(s, 4);
            const std::string name =
                std::string("PT ") + dice.pick(firms) + " " + dice.pick(firms) + " " + pad(s, 2);
            // The range starts at 1000000, so the number has seven digits by itself. The same
            // number serves as mobile, fax and telephone.
            const std::string phone = "021" + pad(dice.between(1000000, 9999999), 7);
            db.execute(
                R"SQL(
                INSERT INTO suppliers(kode_supplier, nama_supplier, contact_person, handphone, alamat_1,
                                      alamat_2, email, fax, kota, telepon)
                VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))SQL",
                {code, name, "BAPAK " + std::string(dice.pick(firms)), phone,
                 "JL. " + std::string(dice.pick(firms)) + " NO. " + std::to_string(dice.between(1, 200)), "-",
                 "SALES" + pad(s, 2) + "@SUPPLIER.CO.ID", phone, dice.pick(towns), phone});
            suppliers.push_back(code);
        }

        // Three levels: 6 groups, 4 kinds each, 3 sub-kinds each; items hang on the third level.
        const std::array<const char *, 6> groups = {"MAKANAN",        "MINUMAN",    "KEBUTUHAN RUMAH",
                                                    "PERAWATAN DIRI", "ALAT TULIS", "BAYI DAN ANAK"};
        const std::array<const char *, 4> kinds = {"UTAMA", "IMPOR", "LOKAL", "PROMO"};
        const std::array<const char *, 3> sizes = {"KECIL", "SEDANG", "BESAR"};
        // Only third-level codes are collected, 6 x 4 x 3 = 72 of them, so no item can land on a
        // group or a kind.
        std::vector<std::string> leaves;
        // Each code extends its parent's, as in K01, K01-02, K01-02-03, and a parent is inserted
        // before its children, whose third column refers to it.
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const std::string top = "K" + pad(static_cast<std::int64_t>(g + 1), 2);
            db.execute("INSERT INTO categories VALUES (?, ?, NULL, 1)", {top, groups[g]});
            for (std::size_t k = 0; k < kinds.size(); ++k) {
                const std::string mid = top + "-" + pad(static_cast<std::int64_t>(k + 1), 2);
                db.execute("INSERT INTO categories VALUES (?, ?, ?, 1)",
                           {mid, std::string(groups[g]) + " " + kinds[k], top});
                for (std::size_t z = 0; z < sizes.size(); ++z) {
                    const std::string leaf = mid + "-" + pad(static_cast<std::int64_t>(z + 1), 2);
                    db.execute("INSERT INTO categories VALUES (?, ?, ?, 1)",
                               {leaf, std::string(groups[g]) + " " + kinds[k] + " " + sizes[z], mid});
                    leaves.push_back(leaf);
                }
            }
        }

        const std::array<const char *, 16> products = {"BERAS", "GULA",       "MINYAK GORENG", "KOPI",
                                                       "TEH",   "SUSU",       "MIE INSTAN",    "SABUN",
                                                       "SAMPO", "PASTA GIGI", "DETERJEN",      "BISKUIT",
                                                       "KECAP", "SARDEN",     "AIR MINERAL",   "BUKU TULIS"};
        const std::array<const char *, 10> brands = {"SEDAP", "INDAH", "SEGAR", "PRIMA", "MURNI",
                                                     "CERIA", "BUNGA", "RAJA",  "SURYA", "ALAM"};
        std::vector<Item> items;
        items.reserve(static_cast<std::size_t>(size.items));
        for (int i = 1; i <= size.items; ++i) {
            Item it;
            it.kode = "BRG" + pad(i, 6);
            // Three fixed digits and ten counted ones make 13; the first item gets 8990001000001.
            // Counting keeps the barcodes distinct.
            it.barcode = "899" + pad(1000000 + i, 10);
            // The size in the name runs from 50 to 1000 in steps of 50.
            it.nama = std::string(dice.pick(products)) + " " + dice.pick(brands) + " " +
                      std::to_string(dice.between(1, 20) * 50) + (dice.chance(50) ? " GR" : " ML");
            it.satuan = units[static_cast<std::size_t>(dice.between(0, units.size() - 1))][0];
            it.supplier = suppliers[static_cast<std::size_t>(
                dice.between(0, static_cast<std::int64_t>(suppliers.size()) - 1))];
            it.beli = roundTo(dice.between(1000, 95000), 100);
            // A markup of 10 to 40 percent, rounded to hundreds: a cost of 12300 at 115 percent is
            // 14145 and becomes 14100. The cost is at least 1000, so the markup is at least 100
            // and survives the rounding.
            it.jual = roundTo(it.beli * dice.between(110, 140) / 100, 100);
            it.disc = dice.chance(10) ? 5 : 0;
            it.stock = dice.between(40, 300);
            // At 14100 and 5 percent the cut is 705 and the price 13395. `price` below repeats
            // this formula and must stay equal to it, or the sales would not match the price
            // stored with the item.
            const std::int64_t hargaDisc = it.jual - it.jual * it.disc / 100;
            // Noon rather than midnight, so an hour gained or lost to summer time cannot move the
            // moment into a neighbouring day. The promotions and sales add 43200 seconds for the
            // same result.
            const std::string added =
                localDate(localMidnight(now, static_cast<int>(dice.between(1, 365))) + 12 * 3600);
            // The starting stock goes into both stock_toko and qty_awal. The first is overwritten
            // after the sales; the second keeps the starting amount.
            it.id = db.insert(
                R"SQL(
                INSERT INTO items(kode_barang, barcode, nama_barang, kode_sub_kategori, kode_supplier,
                                  harga_beli, harga_jual, disc_jual, disc_rp, harga_disc, kode_satuan, gambar,
                                  stock_toko, qty_awal, tanggal_input)
                VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '-', ?, ?, ?))SQL",
                {it.kode, it.barcode, it.nama,
                 leaves[static_cast<std::size_t>(
                     dice.between(0, static_cast<std::int64_t>(leaves.size()) - 1))],
                 it.supplier, it.beli, it.jual, static_cast<double>(it.disc), it.jual - hargaDisc, hargaDisc,
                 it.satuan, it.stock, it.stock, added});
            items.push_back(std::move(it));
        }
        auto price = [](const Item &it) { return it.jual - it.jual * it.disc / 100; };

        // Promotions: two price cuts and two gifts; one ended, one used up quickly.
        std::vector<Promo> promos;
        // Inserts a promotion with its items and remembers it for the sales loop. "Potongan" is a
        // price cut, by amount when `typePromo` is "Rp" and by percentage otherwise; "Barang"
        // gives an item, and its type_promo and value_promo stay NULL.
        auto addPromo = [&](const std::string &code, const std::string &desc, const std::string &type,
                            const std::string &typePromo, std::int64_t value, std::int64_t kuota,
                            int startDay, int endDay, std::size_t item, std::size_t gift,
                            std::int64_t refQty) {
            const std::string start = localDate(localMidnight(now, startDay) + 43200);
            // A negative `endDay` lies ahead: -60 means valid until 60 days from now.
            const std::string end = localDate(localMidnight(now, endDay) + 43200);
            const std::int64_t id = db.insert(
                R"SQL(
                INSERT INTO promos(kode_promo, deskripsi, quantity, type, type_promo, value_promo, kuota,
                                   batas_kuota, berlaku_promo, tanggal_mulai)
                VALUES (?, ?, 1, ?, ?, ?, ?, 1, ?, ?))SQL",
                {code, desc, type, type == "Potongan" ? Value(typePromo) : Value(nullptr),
                 type == "Potongan" ? Value(value) : Value(nullptr), kuota, end, start});
            // ACUAN is the item that must be bought, in the quantity `refQty`; the HADIAH row
            // below, for gifts only, is what the customer gets.
            db.execute(R"SQL(
                INSERT INTO promo_items(promo_id, role, item_id, qty, position)
                VALUES (?, 'ACUAN', ?, ?, 0))SQL",
                       {id, items[item].id, refQty});
            if (type == "Barang")
                db.execute(R"SQL(
                    INSERT INTO promo_items(promo_id, role, item_id, qty, position)
                    VALUES (?, 'HADIAH', ?, NULL, 1))SQL",
                           {id, items[gift].id});
            promos.push_back({id, type, typePromo, value, kuota, 0, item, gift, refQty, startDay, endDay});
        };
        // Positions are taken modulo `n` so that the promotions also fit a shop with fewer than
        // six items, where they may then share an item.
        const std::size_t n = items.size();
        addPromo("PR00001", "POTONGAN 2000 " + items[0].nama, "Potongan", "Rp", 2000, 2000, 300, -60, 0, 0,
                 1);
        addPromo("PR00002", "DISKON 10% " + items[1 % n].nama, "Potongan", "Persen", 10, 1000, 200, -30,
                 1 % n, 0, 2);
        addPromo("PR00003", "BELI 2 GRATIS " + items[2 % n].nama, "Barang", "", 0, 50, 250, -90, 2 % n, 3 % n,
                 2);
        // Began 360 days ago and ended 180 days ago, so it shows up only in the older half of the
        // sales.
        addPromo("PR00004", "PAKET RAMADHAN " + items[4 % n].nama, "Barang", "", 0, 500, 360, 180, 4 % n,
                 5 % n, 1);

        // A year of sales up to yesterday, by three cashiers; popular items sell more often.
        const std::array<const char *, 3> cashiers = {"kasir1", "kasir2", "kasir3"};
        // With 100000 lines this is 273 a day. Below 365 lines it is held at 1, and the sales then
        // stop before yesterday, when the lines run out.
        const int linesPerDay = std::max(1, size.salesLines / 365);
        int linesLeft = size.salesLines;
        std::int64_t saleCounter = 0;
        for (int day = 365; day >= 1 && linesLeft > 0; --day) {
            const std::int64_t midnight = localMidnight(now, day);
            // Yesterday takes whatever the division left over: 364 days of 273 lines make 99372,
            // so 628 remain for the last day.
            int dayLines = day == 1 ? linesLeft : std::min(linesLeft, linesPerDay);
            int seq = 0;
            const std::string date = localDate(midnight + 43200);
            std::int64_t t = midnight + 8 * 3600;
            // The longest gap between two sales, from 13 opening hours and a guess of three lines
            // a sale: 273 lines give 46800 / 91 = 514 seconds. The inner max avoids dividing by
            // zero on days with fewer than three lines, the outer one keeps the range for the draw
            // from being empty.
            const std::int64_t step = std::max<std::int64_t>(1, 13 * 3600 / std::max(1, dayLines / 3));
            while (dayLines > 0) {
                // Capped by what is left of the day, so `dayLines` ends at exactly zero.
                const int count = static_cast<int>(std::min<std::int64_t>(dayLines, dice.between(1, 6)));
                dayLines -= count;
                linesLeft -= count;
                t += dice.between(1, step);
                // The sequence starts again each day, and the date in front keeps the numbers
                // distinct: FJ20240617-0001.
                const std::string number = "FJ" + compact(date) + "-" + pad(++seq, 4);
                // The sale goes in with zero totals because its lines need its id; the UPDATE
                // after the lines fills in the sums.
                const std::int64_t sale =
                    db.insert(R"SQL(
                    INSERT INTO sales(no_transaksi, tanggal, jam, kasir, sub_total, diskon, pembulatan, tax,
                                      total)
                    VALUES (?, ?, ?, ?, 0, 0, 0, 0, 0))SQL",
                              {number, date, isoUtc(t), std::string(dice.pick(cashiers))});
                ++saleCounter;
                std::int64_t subTotal = 0, promoDiscount = 0;
                for (int l = 0; l < count; ++l) {
                    // Squaring favours low positions: with 5000 items a draw of 2500 gives 1250,
                    // so half of the draws fall in the first quarter of the list. The highest
                    // draw, 4999, gives 4998, which stays in range.
                    const std::int64_t r = dice.between(0, static_cast<std::int64_t>(n) - 1);
                    std::size_t index =
                        static_cast<std::size_t>(r * r / static_cast<std::int64_t>(n)); // skewed
                    // Three lines in a hundred go to the first six items, where the promotions
                    // sit, so that these are used often enough to be seen.
                    if (dice.chance(3))
                        index = static_cast<std::size_t>(dice.between(0, 5)) % n; // promo items
                    Item &it = items[index];
                    std::int64_t qty = dice.between(1, 3);
                    // The quantity is at most 3, so one addition of 100 is enough and the stock
                    // cannot go below zero.
                    if (it.stock < qty) it.stock += 100; // restocked off the books of this demo
                    it.stock -= qty;
                    // Two pieces at 14100 with 5 percent off: the discount is 705 x 2 = 1410 and
                    // the line total 28200 - 1410 = 26790.
                    const std::int64_t lineDiscount = (it.jual - price(it)) * qty;
                    const std::int64_t lineTotal = it.jual * qty - lineDiscount;
                    subTotal += lineTotal;
                    db.execute(R"SQL(
                        INSERT INTO sales_lines(sale_id, item_id, qty, harga_beli, harga_jual, diskon,
                                                sub_total)
                        VALUES (?, ?, ?, ?, ?, ?, ?))SQL",
                               {sale, it.id, qty, it.beli, it.jual, lineDiscount, lineTotal});
                    for (Promo &p : promos) {
                        // The quantity is compared line by line, not summed over the sale, and a
                        // promotion stops once its quota is used.
                        if (p.item != index || qty < p.refQty || p.used >= p.kuota) continue;
                        // Days count backwards, so the start is the larger number. From 360 to 180
                        // covers both of those days and all between them.
                        if (day > p.startDay || day < p.endDay) continue;
                        std::int64_t discount = 0;
                        std::string hadiah;
                        // An amount comes off once per line whatever the quantity, while a
                        // percentage is taken from the line total after the item's own discount:
                        // 10 percent of 26790 is 2679. A gift leaves the discount at zero and
                        // records the gift's name.
                        if (p.type == "Potongan") {
                            discount = p.typePromo == "Rp" ? p.value : lineTotal * p.value / 100;
                            hadiah = p.typePromo == "Rp" ? "POTONGAN RP " + std::to_string(p.value)
                                                         : "POTONGAN " + std::to_string(p.value) + "%";
                        } else
                            hadiah = items[p.gift].nama;
                        promoDiscount += discount;
                        ++p.used;
                        db.execute(R"SQL(
                            INSERT INTO sales_promos(sale_id, promo_id, item_id, hadiah, quantity, discount)
                            VALUES (?, ?, ?, ?, 1, ?))SQL",
                                   {sale, p.id, it.id, hadiah, discount});
                    }
                }
                const std::int64_t due = subTotal - promoDiscount;
                // Rounds up to the next hundred: 24111 leaves 11, so 89 is added to make 24200.
                // The outer remainder turns the 100 of an already round amount into 0.
                const std::int64_t rounding = (100 - due % 100) % 100;
                db.execute(
                    "UPDATE sales SET sub_total = ?, diskon = ?, pembulatan = ?, total = ? WHERE id = ?",
                    {subTotal, promoDiscount, rounding, due + rounding, sale});
            }
        }
        // Has to come before the movements: from here on the stock is read from the database, and
        // writing these values later would undo what was booked in between.
        for (const Item &it : items)
            db.execute("UPDATE items SET stock_toko = ? WHERE id = ?", {it.stock, it.id});

        // Movements of each kind, booked the way the routes book them.
        auto line = [&](std::size_t index, std::int64_t qty, const std::string &kondisi) {
            // Common values for a line of any kind, priced after the item's discount; callers
            // overwrite the fields that differ for their movement.
            MovementLine l;
            const Item &it = items[index % n];
            l.barcode = it.barcode;
            l.qty = qty;
            l.hargaJual = price(it);
            l.kodeSatuan = it.satuan;
            l.kondisi = kondisi;
            l.jumlah = qty * l.hargaJual;
            l.noExt = "";
            l.typeTindakan = "KIRIM TOKO";
            l.kodeSupplier = "-";
            l.alasan = "";
            return l;
        };
        // Twelve receipts of eight lines, 30 days apart, from 360 days ago to 30 days ago, each at
        // nine in the morning.
        for (int m = 0; m < 12; ++m) {
            std::vector<MovementLine> lines;
            for (int k = 0; k < 8; ++k)
                lines.push_back(
                    line(static_cast<std::size_t>(dice.between(0, static_cast<std::int64_t>(n) - 1)),
                         dice.between(12, 48), "BAIK"));
            // Only the first line of a receipt carries the external number, SJ-0001 to SJ-0012.
            lines.front().noExt = "SJ-" + pad(m + 1, 4);
            bookMovement(db, "ADD", lines, "admin", localMidnight(now, 360 - m * 30) + 9 * 3600);
        }
        // Positions of the items already returned, without repeats; the follow-up movements and
        // the second count choose from them.
        std::vector<std::size_t> damaged;
        for (int m = 0; m < 6; ++m) {
            std::vector<MovementLine> lines;
            for (int k = 0; k < 3; ++k) {
                const std::size_t index =
                    static_cast<std::size_t>(dice.between(0, static_cast<std::int64_t>(n) - 1));
                // A repeat within one batch would read the same stock twice, since the batch is
                // booked only after its lines are gathered, and could return more than the shop
                // has.
                if (std::find(damaged.begin(), damaged.end(), index) != damaged.end()) continue;
                Row s;
                db.queryOne("SELECT stock_toko FROM items WHERE id = ?", {items[index].id}, s);
                // No more than the shop holds at this point; an item with no stock is passed over.
                const std::int64_t qty = std::min<std::int64_t>(s.i(0), dice.between(2, 6));
                if (qty <= 0) continue;
                lines.push_back(line(index, qty, m % 2 ? "KADALUWARSA" : "RUSAK"));
                damaged.push_back(index);
            }
            // The checks above can drop all three lines, and then there is nothing to book.
            if (!lines.empty())
                bookMovement(db, "RETUR", lines, "admin", localMidnight(now, 300 - m * 40) + 10 * 3600);
        }
        // Take back to the shop, send to the supplier, write off: one damaged item each, one unit.
        for (std::size_t d = 0; d < damaged.size() && d < 6; ++d) {
            // One unit is covered, because each item in `damaged` had at least one unit returned
            // above.
            MovementLine l = line(damaged[d], 1, "RUSAK");
            std::string kind = "TAKE";
            // Positions 0 and 3 go back to the shop, 1 and 4 to their supplier, 2 and 5 are
            // written off. Sending to the supplier is also booked as "TAKE" and differs only in
            // the fields set here.
            if (d % 3 == 1) {
                l.typeTindakan = "KIRIM SUPPLIER";
                l.kodeSupplier = items[damaged[d]].supplier;
                l.alasan = "RETUR KE SUPPLIER";
            } else if (d % 3 == 2)
                kind = "WASTE";
            bookMovement(db, kind, {l}, "admin",
                         localMidnight(now, 60 - static_cast<int>(d) * 7) + 11 * 3600);
        }

        // Two finished counts: the shop and the damaged-goods stock.
        struct Count {
            const char *location;
            int daysAgo, lines;
        };
        const Count counts[] = {{"TOKO", 120, 25}, {"RETURN", 45, 3}};
        for (const Count &c : counts) {
            const std::int64_t at = localMidnight(now, c.daysAgo) + 7 * 3600;
            const std::string date = localDate(at);
            const std::string number = "SO" + compact(date) + "-001";
            // Inserted as already closed: running is 0, and the end lies two hours after the
            // start.
            const std::int64_t so = db.insert(
                R"SQL(
                INSERT INTO stock_opnames(no_stock_opname, location, jam, tanggal, tanggal_lokal, input_by,
                                          input_date, running, finished_at)
                VALUES (?, ?, '07:00:00', ?, ?, 'admin', ?, 0, ?))SQL",
                {number, std::string(c.location), date + "T07:00:00.000", date, isoUtc(at),
                 isoUtc(at + 7200)});
            const bool shop = std::string(c.location) == "TOKO";
            // The shop count steps through the items by sevens: 0, 7, 14 and so on up to 168 for
            // its 25 lines, starting again from the front in a smaller shop.
            for (int k = 0; k < c.lines; ++k) {
                const std::size_t index =
                    shop
                        ? static_cast<std::size_t>(k * 7) % n
                        : damaged[static_cast<std::size_t>(k) % std::max<std::size_t>(1, damaged.size())] % n;
                if (!shop && damaged.empty()) break;
                const Item &it = items[index];
                Row s;
                db.queryOne("SELECT stock_toko, stock_return FROM items WHERE id = ?", {it.id}, s);
                const std::int64_t stock = shop ? s.i(0) : s.i(1);
                // Off by two too few to one too many, but never below zero: a stock of 1 with a
                // draw of -2 is counted as 0 and recorded as a difference of -1.
                const std::int64_t counted = std::max<std::int64_t>(0, stock + dice.between(-2, 1));
                // One line a minute, from 07:10:00 to 07:34:00 for 25 lines.
                const std::string waktu = "07:" + pad(10 + k, 2) + ":00";
                db.execute(R"SQL(
                    INSERT INTO stock_opname_lines(opname_id, item_id, barcode, harga, kode_satuan, kode_barang,
                                                   nama_barang, stock, quantity, selisih, waktu)
                    VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING)SQL",
                           {so, it.id, it.barcode, price(it), it.satuan, it.kode, it.nama, stock, counted,
                            counted - stock, waktu});
                // The counted quantity becomes the new stock. A column name cannot be a bound
                // parameter, so it is joined into the text, from two fixed names only.
                db.execute(std::string("UPDATE items SET ") + (shop ? "stock_toko" : "stock_return") +
                               R"SQL( = ?, tanggal_so_terakhir = ?, jam_so_terakhir = ?,
                                   stock_so_terakhir = ?
                               WHERE id = ?)SQL",
                           {counted, date, waktu, counted, it.id});
            }
        }
        (void)saleCounter;
    });

    // Written only once the transaction is through, so a failed fill leaves no file of logins that
    // open nothing.
    writeLogins(config.dataDir / "demo-logins.txt", result.logins);
    result.seeded = true;
    return result;
}

} // namespace bo
