// Whole flows: the client's own services (domain library) against the real reference server, a
// real database behind real HTTP. Reports have no client service here and go over plain HTTP, as
// do the steps of the first stock-figure test; the client's item service checks the stock figures
// after every step.
#include "backoffice_server.h"
#include "database.h"
#include "demo.h"
#include "domain/client/client.h"
#include "domain/client/dio_error_exception.h"
#include "domain/services/auth_service.h"
#include "domain/services/master/bank_account_service.h"
#include "domain/services/master/bank_service.h"
#include "domain/services/master/category_service.h"
#include "domain/services/master/condition_service.h"
#include "domain/services/master/item_service.h"
#include "domain/services/master/promo_service.h"
#include "domain/services/master/supplier_service.h"
#include "domain/services/master/unit_service.h"
#include "domain/services/transaction/stock_opname_service.h"
#include "domain/services/transaction/transaction_service.h"
#include "domain/services/user_service.h"
#include "dropping_proxy.h"
#include "http_util.h"
#include "platform/server_settings.h"
#include "server/test_stores.h"
#include "support/run_task.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <gtest/gtest.h>
#include <httplib.h>

#include <ctime>
#include <filesystem>
#include <random>
#include <thread>

using nlohmann::json;
using testsupport::runTask;

namespace
{

// Each flow runs on both stores.
class FlowTest : public ::testing::TestWithParam<StoreKind>
{
protected:
    // Seeds the demo data before the server thread starts and binds before it too, so the port is
    // known when the base URL is set. The base URL is a static setting of the client, so each test
    // points it at its own server.
    void SetUp() override
    {
        REQUIRE_STORE(GetParam());
        std::random_device random;
        // The random number keeps the directories of separate tests and runs apart.
        m_dir = std::filesystem::temp_directory_path() / ("bo-flow-test-" + std::to_string(random()));
        m_database = std::make_unique<TestDatabase>(GetParam());
        bo::ServerConfig config;
        m_database->configure(config, m_dir);
        config.passwordRounds = 1000;
        m_server = std::make_unique<bo::BackofficeServer>(config);
        bo::DemoSize size;
        // Tests rely on these sizes: after 40 items the next generated code is BRG000041, and
        // after 4 suppliers the next one is SUP0005.
        size.items = 40;
        size.salesLines = 400;
        size.suppliers = 4;
        m_demo = bo::seedDemo(*m_server->database().session(), m_server->config(), size);
        // Port 0 lets the system choose a free port; bind() returns the one it got.
        m_port = m_server->bind("127.0.0.1", 0);
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server->serve(); });
        ServerSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
    }
    // Undoes SetUp in reverse: the serving thread has to end before the server is destroyed, and
    // the server goes before its database and the directory. The checks are needed because
    // googletest also calls this after a SetUp that stopped half way, when some members are still
    // empty.
    void TearDown() override
    {
        if (m_server) m_server->stop();
        if (m_thread.joinable()) m_thread.join();
        m_server.reset();
        m_database.reset();
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
    }

    // The steps the client has no service for yet.
    httplib::Result http(const std::string &method, const std::string &path, const std::string &body = "")
    {
        // path comes without a leading slash and with its query already encoded. Any method other
        // than POST is sent as a GET and its body is ignored.
        httplib::Client client("127.0.0.1", m_port);
        const httplib::Headers headers{{"Authorization", "Bearer " + m_token.toStdString()}};
        if (method == "POST")
            return client.Post(("/api/v1/" + path).c_str(), headers, body, "application/json");
        return client.Get(("/api/v1/" + path).c_str(), headers);
    }

    // Fetches the whole list anew on each call, so the caller compares what the server holds now
    // and not an earlier copy. An unknown barcode marks the test as failed but returns a default
    // record, so the test goes on.
    BarangModel item(const QString &barcode)
    {
        const auto items = runTask(ItemService(Client(m_token).init()).getAllItem());
        for (const BarangModel &b : *items.data)
            if (b.barcode == barcode) return b;
        ADD_FAILURE() << "no item " << barcode.toStdString();
        return {};
    }
    // Like item(), but for the damaged stock. Here a barcode that is not listed means 0 and is no
    // failure.
    qint64 damaged(const QString &barcode)
    {
        const auto items = runTask(ItemService(Client(m_token).init()).getBarangHancur());
        for (const BarangModel &b : *items.data)
            if (b.barcode == barcode) return b.qty;
        return 0;
    }

    // Stays empty until SetUp names it, which TearDown uses to tell whether there is anything to
    // remove.
    std::filesystem::path m_dir;
    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<bo::BackofficeServer> m_server;
    std::thread m_thread;
    int m_port = 0;
    bo::DemoResult m_demo;
    // Each test replaces this with the token from its login. http(), item() and damaged() read it
    // at call time, so the login has to come before them.
    QString m_token = QStringLiteral("-");
};

// Runs each TEST_P below once per store, so a test must hold for both SQLite and PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Stores, FlowTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         storeName);

// A booking body with a single line. The double braces inside detail_barang make a list holding
// one object. The total follows from the fixed price: qty 4 gives jumlah 4 * 1500 = 6000.
json movement(const std::string &barcode, int qty, const std::string &type = "KIRIM TOKO")
{
    return json{{"detail_barang",
                 {{{"barcode", barcode},
                   {"qty", qty},
                   {"harga_jual", 1500},
                   {"kode_satuan", "PCS"},
                   {"kondisi", "RUSAK"},
                   {"jumlah", qty * 1500},
                   {"no_ext", ""},
                   {"alasan", ""},
                   {"kode_supplier", "-"},
                   {"type_tindakan", type}}}}};
}

TEST_P(FlowTest, MasterDataThroughTheClientServices)
{
    // The password comes from the seeding result, which holds the demo logins by user name.
    const auto login = runTask(
        AuthService(Client(m_token).init(true))
            .login(AuthModel{QStringLiteral("admin"), QString::fromStdString(m_demo.logins.at("admin"))}));
    ASSERT_TRUE(login.data);
    EXPECT_EQ(login.data->level, QStringLiteral("1"));
    // The services below are built from this token, so it has to be stored first.
    m_token = login.data->accessToken;

    // Every list the client reads is readable by its own records.
    EXPECT_EQ(runTask(UserService(Client(m_token).init()).getAllUser()).data->size(), 4u);
    EXPECT_FALSE(runTask(UnitService(Client(m_token).init()).getAllUnit()).data->empty());
    EXPECT_FALSE(runTask(ConditionService(Client(m_token).init()).getCondition()).data->empty());
    EXPECT_FALSE(runTask(BankService(Client(m_token).init()).getBank()).data->empty());
    const auto accounts = runTask(BankAccountService(Client(m_token).init()).getBankAccount());
    EXPECT_EQ(accounts.data->front().namaBank, QStringLiteral("BANK CENTRAL ASIA"));
    // The 4 is the supplier count set in SetUp.
    EXPECT_EQ(runTask(SupplierService(Client(m_token).init()).getAllSupplier()).data->size(), 4u);
    const auto tree = runTask(CategoryService(Client(m_token).init()).getAllCategory());
    // An assertion that ends the test, because the next line reaches into the first entry and its
    // children.
    ASSERT_EQ(tree.data->size(), 6u);
    EXPECT_EQ(tree.data->front().subKategori.front().subKategori.size(), 3u);
    EXPECT_FALSE(runTask(CategoryService(Client(m_token).init()).getAllSubCategory()).data->empty());
    EXPECT_FALSE(runTask(CategoryService(Client(m_token).init()).getAllCategoryV2()).data->empty());

    // A new unit, category and supplier through the client.
    SatuanModel unit;
    // The unit is sent with "-" as its id, so the test has to look the real id up later, before it
    // can delete the unit.
    unit.id = QStringLiteral("-");
    unit.kodeSatuan = QStringLiteral("RIM");
    unit.namaSatuan = QStringLiteral("RIM KERTAS");
    EXPECT_TRUE(runTask(UnitService(Client(m_token).init()).addUnit(unit)).data);
    KategoriModel category;
    category.status = true;
    // K07, RIM and SUP0005 are what the new item further down refers to, so the unit, category and
    // supplier are added before it.
    category.kodeKategori = QStringLiteral("K07");
    category.namaKategori = QStringLiteral("KERTAS");
    category.parentKategori = QStringLiteral("-");
    EXPECT_TRUE(runTask(CategoryService(Client(m_token).init()).addCategory(category)).data);
    SupplierModel supplier;
    supplier.id = QStringLiteral("-");
    // No code is chosen here; the list read back afterwards shows the one the supplier was given.
    supplier.kodeSupplier = QStringLiteral("-");
    supplier.namaSupplier = QStringLiteral("CV KERTAS");
    EXPECT_TRUE(runTask(SupplierService(Client(m_token).init()).addSupplier(supplier)).data);
    const auto suppliers = runTask(SupplierService(Client(m_token).init()).getAllSupplier());
    // Relies on the new supplier being last in the list, after the four demo ones.
    EXPECT_EQ(suppliers.data->back().kodeSupplier, QStringLiteral("SUP0005"));

    // An item with the generated code; its stock starts at 0 and PUT does not change it.
    const auto code = runTask(ItemService(Client(m_token).init()).generateCode());
    ASSERT_TRUE(code.data);
    EXPECT_EQ(*code.data, QStringLiteral("BRG000041"));
    BarangModel paper;
    paper.kodeBarang = *code.data;
    paper.barcode = QStringLiteral("7770001");
    paper.namaBarang = QStringLiteral("KERTAS A4");
    paper.kodeSubKategori = QStringLiteral("K07");
    paper.kodeSupplier = QStringLiteral("SUP0005");
    paper.hargaBeli = 40000;
    paper.hargaJual = 50000;
    paper.hargaDisc = 50000;
    paper.kodeSatuan = QStringLiteral("RIM");
    EXPECT_TRUE(runTask(ItemService(Client(m_token).init()).addItem(paper)).data);
    // Read back from the server, so the checks see what was stored, including the supplier's name,
    // which the new item was not given.
    BarangModel stored = item(QStringLiteral("7770001"));
    EXPECT_EQ(stored.kodeBarang, QStringLiteral("BRG000041"));
    EXPECT_EQ(stored.namaSupplier, QStringLiteral("CV KERTAS"));
    EXPECT_EQ(stored.qty, 0);
    // Quantity and price change in the same edit. The new price of 52000 shows that the edit was
    // taken, so a quantity of 0 afterwards means that the 99 was ignored and not that the edit got
    // lost.
    stored.qty = 99;
    stored.hargaJual = 52000;
    EXPECT_TRUE(runTask(ItemService(Client(m_token).init()).editItem(stored)).data);
    EXPECT_EQ(item(QStringLiteral("7770001")).qty, 0);
    EXPECT_EQ(item(QStringLiteral("7770001")).hargaJual, 52000);

    // The unit is now in use: the client gets a 400 with a message.
    const auto units = runTask(UnitService(Client(m_token).init()).getAllUnit());
    QString rimId;
    for (const auto &u : *units.data)
        if (u.kodeSatuan == QStringLiteral("RIM")) rimId = u.id;
    // A refusal arrives as an exception out of runTask. Reaching the line after the call therefore
    // means the delete went through, and that has to be reported by hand.
    try {
        runTask(UnitService(Client(m_token).init()).deleteUnit(rimId));
        ADD_FAILURE() << "deleting a unit in use succeeded";
    } catch (const DioErrorException &e) {
        EXPECT_EQ(e.statusCode(), 400);
        // An answer without a message becomes an empty string, which fails the check instead of
        // reading an empty optional.
        EXPECT_TRUE(e.serverMessage().value_or(QString()).contains(QStringLiteral("masih dipakai")));
    }
}

TEST_P(FlowTest, StockFiguresAgreeAtEveryStep)
{
    const auto login = runTask(
        AuthService(Client(m_token).init(true))
            .login(AuthModel{QStringLiteral("admin"), QString::fromStdString(m_demo.logins.at("admin"))}));
    m_token = login.data->accessToken;
    const QString barcode = QStringLiteral("8990001000030");
    const std::string bc = barcode.toStdString();
    // The figures come from the demo data, so the test compares differences from these two and not
    // fixed amounts.
    const qint64 start = item(barcode).qty;
    const qint64 startDamaged = damaged(barcode);

    // The steps add up as follows: add 10 gives shop +10; moving 4 to damaged gives shop +6 and
    // damaged +4; taking 1 back gives shop +7 and damaged +3. The status checks end the test on
    // failure, since later figures build on earlier ones.
    ASSERT_EQ(http("POST", "add_items", movement(bc, 10).dump())->status, 201);
    EXPECT_EQ(item(barcode).qty, start + 10);
    ASSERT_EQ(http("POST", "mutation_items", movement(bc, 4).dump())->status, 201);
    EXPECT_EQ(item(barcode).qty, start + 6);
    EXPECT_EQ(damaged(barcode), startDamaged + 4);
    ASSERT_EQ(http("POST", "take_items", movement(bc, 1).dump())->status, 201);
    EXPECT_EQ(item(barcode).qty, start + 7);
    EXPECT_EQ(damaged(barcode), startDamaged + 3);
    // Refused whole: nothing changes.
    EXPECT_EQ(http("POST", "waste_items", movement(bc, static_cast<int>(startDamaged) + 4).dump())->status,
              400);
    EXPECT_EQ(damaged(barcode), startDamaged + 3);

    // Count the shop: 5 found.
    const std::string today = bo::localDate(std::time(nullptr));
    // The space between date and time is written as %20 because the path goes into the request as
    // it stands. The reply body is the bare number, used unchanged in the line and in the finish
    // call below.
    const auto number =
        http("GET", "stock_opnames?location=TOKO&jam=08:00:00&tanggal=" + today + "%2008:00:00.000");
    ASSERT_EQ(number->status, 200);
    // stock is the booked figure, start + 7, and quantity the 5 that were found. The checks after
    // finishing rest on quantity; the names and the difference are only filled in.
    const json line{{"barcode", bc},        {"harga", 1500},
                    {"kode_satuan", "PCS"}, {"kode_barang", "X"},
                    {"nama_barang", "X"},   {"stock", start + 7},
                    {"quantity", 5},        {"selisih", 0},
                    {"waktu", "08:01:00"},  {"no_stock_opname", number->body},
                    {"location", "TOKO"}};
    ASSERT_EQ(http("POST", "stock_opnames", json{{"detail_barang", {line}}}.dump())->status, 201);
    // The item list is expected to show the counted 5 once the count is finished. A second finish
    // is refused with 400 and must leave that 5 alone.
    ASSERT_EQ(http("POST", "stock_opnames/finish?no_stock_opname=" + number->body)->status, 201);
    EXPECT_EQ(item(barcode).qty, 5);
    EXPECT_EQ(http("POST", "stock_opnames/finish?no_stock_opname=" + number->body)->status, 400);
    EXPECT_EQ(item(barcode).qty, 5);

    // The stock report agrees with the item list; the sales report reads.
    const std::string kategori = item(barcode).kodeSubKategori.toStdString();
    // Narrowed to the item's own category, so its row is expected among the results.
    const json stock =
        json::parse(http("GET", "reports/stocks?kode_sub_kategori=" + kategori + "&sort_by=barcode")->body);
    // Without this flag a report that lacks the item would skip both checks in the loop and pass.
    bool found = false;
    for (const json &row : stock)
        if (row["barcode"] == bc) {
            found = true;
            EXPECT_EQ(row["stock_toko"], 5);
            // The count was for location TOKO, so the damaged figure is still the one from before
            // it.
            EXPECT_EQ(row["stock_return"], startDamaged + 3);
        }
    EXPECT_TRUE(found);
    // The range is wide enough to take in the demo sales whatever their dates, so the report must
    // have rows.
    const auto sales =
        http("GET", "reports/sales?start_date=2000-01-01&end_date=2100-12-31&start_faktur&end_faktur");
    ASSERT_EQ(sales->status, 200);
    EXPECT_FALSE(json::parse(sales->body).empty());

    // Logout through the client revokes the refresh token.
    EXPECT_TRUE(runTask(AuthService(Client(m_token).init(true))
                            .logout(LogoutModel{QStringLiteral("admin"), login.data->refreshToken}))
                    .data);
    // The same refresh token that logout was given is tried again and must be refused.
    try {
        runTask(AuthService(Client(m_token).init(true))
                    .refreshToken(QStringLiteral("admin"), login.data->refreshToken));
        ADD_FAILURE() << "refresh after logout succeeded";
    } catch (const DioErrorException &e) {
        // Compares an optional with a text: a missing message counts as unequal and fails the
        // check.
        EXPECT_EQ(e.serverMessage(), QStringLiteral("Invalid Refresh Token."));
    }
}

// One cart line as the transaction page makes it.
CartBarangModel cartLine(const BarangModel &item, qint64 qty,
                         const QString &kodeSupplier = QStringLiteral("-"),
                         const QString &typeTindakan = QStringLiteral("KIRIM TOKO"))
{
    // The defaults describe a line that goes to the shop with no supplier. The one call that sends
    // goods to a supplier passes both the supplier's code and the other treatment.
    CartBarangModel line;
    line.barcode = item.barcode;
    line.qty = qty;
    line.hargaJual = item.hargaJual;
    // Derived from the item's current price, so a line of 6 at a price of 1500 would carry 9000.
    line.jumlah = qty * item.hargaJual;
    line.kodeSatuan = item.kodeSatuan;
    line.kondisi = QStringLiteral("RUSAK");
    line.noExt = QStringLiteral("BON-1");
    line.barangModel = item;
    return line.copyWith(QStringLiteral("PECAH"), kodeSupplier, typeTindakan);
}

TEST_P(FlowTest, StockMovementsThroughTheClientTransactionService)
{
    const auto login = runTask(
        AuthService(Client(m_token).init(true))
            .login(AuthModel{QStringLiteral("admin"), QString::fromStdString(m_demo.logins.at("admin"))}));
    m_token = login.data->accessToken;
    // Built after the login, because it takes the token as it is at this moment; the one service
    // then serves the whole test.
    TransactionService transactions(Client(m_token).init());
    const QString barcode = QStringLiteral("8990001000030");
    const qint64 start = item(barcode).qty;
    const qint64 startDamaged = damaged(barcode);
    // Takes the booking method as a member pointer, so the four kinds of booking share one path.
    // It returns the answered number; a refused booking leaves as an exception.
    const auto send = [&](auto operation, std::vector<CartBarangModel> lines) {
        return runTask((transactions.*operation)(SendTransactionModel{std::move(lines)})).data;
    };

    // Each kind hands out a number of its own series; booking moves the series on.
    const struct {
        // Pointer to the method that asks for the number of one kind, paired with the prefix that
        // number must have.
        QCoro::Task<ApiReturnValue<QString>> (TransactionService::*invoice)();
        const char *prefix;
    } series[] = {{&TransactionService::getInvoiceAddItem, "TS"},
                  {&TransactionService::getInvoiceMutationItem, "MR"},
                  {&TransactionService::getInvoiceTakeItem, "AR"},
                  {&TransactionService::getInvoiceWasteItem, "WR"}};
    for (const auto &kind : series)
        EXPECT_TRUE(runTask((transactions.*kind.invoice)()).data->startsWith(kind.prefix));
    // Asking takes nothing: the booking below must answer this very number, and only then does the
    // series show another one.
    const QString firstAdd = *runTask(transactions.getInvoiceAddItem()).data;

    // Two lines of one item in one cart both count; the booking answers the number it took.
    EXPECT_EQ(send(&TransactionService::sendTransactionAdd,
                   {cartLine(item(barcode), 6), cartLine(item(barcode), 4)}),
              firstAdd);
    // 6 + 4 from the two lines; if only one of them counted, this would be +6 or +4.
    EXPECT_EQ(item(barcode).qty, start + 10);
    EXPECT_NE(*runTask(transactions.getInvoiceAddItem()).data, firstAdd);

    // Moves 4 from the shop to the damaged stock, so the shop falls from +10 to +6.
    EXPECT_TRUE(send(&TransactionService::sendTransactionReturn, {cartLine(item(barcode), 4)}));
    EXPECT_EQ(item(barcode).qty, start + 6);
    EXPECT_EQ(damaged(barcode), startDamaged + 4);

    // Taken back to the shop, then to a supplier: only the first returns to the shelves.
    EXPECT_TRUE(send(&TransactionService::sendTransactionTake, {cartLine(item(barcode), 1)}));
    EXPECT_EQ(item(barcode).qty, start + 7);
    const auto suppliers = runTask(SupplierService(Client(m_token).init()).getAllSupplier());
    ASSERT_FALSE(suppliers.data->empty());
    // The piece leaves the damaged stock but does not reach the shop: damaged goes from +3 to +2
    // while the shop stays at +7.
    EXPECT_TRUE(send(&TransactionService::sendTransactionTake,
                     {cartLine(item(barcode), 1, suppliers.data->front().kodeSupplier, "KIRIM SUPPLIER")}));
    EXPECT_EQ(item(barcode).qty, start + 7);
    EXPECT_EQ(damaged(barcode), startDamaged + 2);

    // Writing off more than is damaged is refused whole, with the server's reason.
    try {
        // Together the lines ask for startDamaged + 3 with startDamaged + 2 on hand. Each line
        // alone would fit, so the refusal depends on the server adding them up. Had the first line
        // been booked by itself, the figure checked after the catch would be one lower.
        send(&TransactionService::sendTransactionWaste,
             {cartLine(item(barcode), 1), cartLine(item(barcode), startDamaged + 2)});
        ADD_FAILURE() << "an impossible write-off was booked";
    } catch (const DioErrorException &e) {
        EXPECT_EQ(e.statusCode(), 400);
        EXPECT_TRUE(e.serverMessage()->startsWith("Stok barang rusak"));
    }
    EXPECT_EQ(damaged(barcode), startDamaged + 2);
    // Writes off exactly the 2 that this test left over, which brings the damaged stock back to
    // where it started.
    EXPECT_TRUE(send(&TransactionService::sendTransactionWaste, {cartLine(item(barcode), 2)}));
    EXPECT_EQ(damaged(barcode), startDamaged);

    // The number of a new stock count is the reply text.
    const GetStockOpnameNumber request{QStringLiteral("08:00:00"), QStringLiteral("TOKO"),
                                       GetStockOpnameNumber::momentOf(QDateTime::currentDateTime())};
    EXPECT_TRUE(runTask(transactions.getInvoiceStockOpname(request)).data->startsWith("SO"));
}

TEST_P(FlowTest, AStockCountThroughTheClientServices)
{
    const auto login = runTask(
        AuthService(Client(m_token).init(true))
            .login(AuthModel{QStringLiteral("admin"), QString::fromStdString(m_demo.logins.at("admin"))}));
    m_token = login.data->accessToken;
    const QString barcode = QStringLiteral("8990001000030");
    BarangModel stored = item(barcode);
    // A discount with a fraction, to show further down that the half survives storing and reading
    // through the count's own item lookup.
    stored.discJual = 12.5;
    ASSERT_TRUE(runTask(ItemService(Client(m_token).init()).editItem(stored)).data);
    const auto counts = [this] { return StockOpnameService(Client(m_token).init()); };

    // Taken once, so that the time, the date in the request and the day asked for at the end all
    // belong to the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    const auto number = runTask(TransactionService(Client(m_token).init())
                                    .getInvoiceStockOpname(GetStockOpnameNumber{
                                        now.time().toString(Qt::ISODateWithMs), QStringLiteral("TOKO"),
                                        GetStockOpnameNumber::momentOf(now)}));
    ASSERT_TRUE(number.data);
    // Asking for the number of a count also starts the count: it is reported as running straight
    // away, with no lines yet.
    const auto running = runTask(counts().checkStatus());
    ASSERT_TRUE(running.data);
    EXPECT_EQ(running.data->noStockOpname, *number.data);
    EXPECT_EQ(running.data->location, QStringLiteral("TOKO"));
    EXPECT_TRUE(running.data->detailBarang.empty());

    const auto looked = runTask(counts().getDetailItem(barcode));
    ASSERT_TRUE(looked.data);
    EXPECT_DOUBLE_EQ(looked.data->discJual, 12.5);
    EXPECT_EQ(looked.data->qty, stored.qty);
    const qint64 stock = looked.data->qty;
    // Starts from the running count, so number and location stay as the server gave them and only
    // the lines are added.
    StockOpnameModel count = *running.data;
    // The three figures in the middle are booked stock, pieces found and their difference. With a
    // booked stock of 20 the difference would be 3 - 20 = -17.
    count.detailBarang = {{barcode, looked.data->hargaDisc, looked.data->kodeSatuan, looked.data->kodeBarang,
                           looked.data->namaBarang, stock, 3, 3 - stock, QStringLiteral("08:01:00.000"),
                           *number.data, QStringLiteral("TOKO")}};
    // Sending again replaces the lines: a retry never counts a line twice.
    EXPECT_TRUE(runTask(counts().sendBarang(count)).data);
    EXPECT_TRUE(runTask(counts().sendBarang(count)).data);
    // Compares the whole list, so a second copy of the line or a changed field would show here.
    EXPECT_EQ(runTask(counts().checkStatus()).data->detailBarang, count.detailBarang);
    EXPECT_EQ(runTask(counts().finishStockOpname(*number.data)).data,
              QStringLiteral("Stock Opname Berhasil Diselesaikan"));
    EXPECT_EQ(item(barcode).qty, 3);
    // With no count running the call still succeeds: it carries no data and says so in its
    // message, so no exception is expected here, unlike the second finish below.
    const auto idle = runTask(counts().checkStatus());
    EXPECT_FALSE(idle.data);
    EXPECT_EQ(idle.message, StockOpnameService::noCountRunning);
    try {
        runTask(counts().finishStockOpname(*number.data));
        ADD_FAILURE() << "a second finish succeeded";
    } catch (const DioErrorException &e) {
        EXPECT_EQ(e.statusCode(), 400);
    }
    // The refused second finish must not have touched the stock.
    EXPECT_EQ(item(barcode).qty, 3);

    const QString today = now.date().toString(Qt::ISODate);
    const auto numbers = runTask(counts().getStockOpnameNumber(today, today));
    // The whole list is compared, so this count must be the only one reported for the day.
    EXPECT_EQ(*numbers.data, std::vector<QString>{*number.data});
    const auto report = runTask(counts().reportStockOpname(*number.data, QString(), QStringLiteral("ALL")));
    ASSERT_EQ(report.data->size(), 1u);
    ASSERT_EQ(report.data->front().detailBarang.size(), 1u);
    // Negative when fewer pieces were found than were booked.
    EXPECT_EQ(report.data->front().detailBarang[0].selisih, 3 - stock);
    EXPECT_EQ(report.data->front().detailBarang[0].quantity, 3);
    // The count was made for TOKO, so asking for RETURN gives an empty report and not an error.
    EXPECT_TRUE(
        runTask(counts().reportStockOpname(*number.data, QStringLiteral("waktu"), QStringLiteral("RETURN")))
            .data->empty());
}

TEST_P(FlowTest, PromotionsThroughTheClientService)
{
    const auto login = runTask(
        AuthService(Client(m_token).init(true))
            .login(AuthModel{QStringLiteral("admin"), QString::fromStdString(m_demo.logins.at("admin"))}));
    ASSERT_TRUE(login.data);
    m_token = login.data->accessToken;
    // Reads the list from the server on each call, so earlier results such as demo stay as they
    // were for comparison.
    const auto promos = [this] { return *runTask(PromoService(Client(m_token).init()).getPromo()).data; };
    const std::vector<PromoModel> demo = promos();
    ASSERT_FALSE(demo.empty());

    // A gift promotion as the entry page builds it: references by item code, gifts by barcode.
    const auto items = *runTask(ItemService(Client(m_token).init()).getAllItem()).data;
    // The promotion uses the items at 0, 1 and 2, so fewer than three would read past the end.
    ASSERT_GE(items.size(), 3u);
    // The code is passed separately from the item because goods and gifts refer to it differently.
    // The gift line gets no quantity.
    const auto line = [](const BarangModel &b, QString code, std::optional<qint64> qty) {
        return BarangPromoModel{std::move(code), b.namaBarang, b.hargaJual, b.namaSupplier, qty};
    };
    // valuePromo is left unset, since this promotion gives goods and no amount; it must come back
    // unset as well.
    PromoModel entry;
    entry.deskripsi = QStringLiteral("BELI 2 GRATIS 1");
    entry.type = QStringLiteral("Barang");
    entry.typePromo = QStringLiteral("Rp");
    entry.kuota = 1500;
    entry.batasKuota = 2000;
    entry.berlakuPromo = QStringLiteral("2099-12-31");
    entry.listBarang = {line(items[0], items[0].kodeBarang, 2), line(items[1], items[1].kodeBarang, 1)};
    entry.listHadiah = {line(items[2], items[2].barcode, std::nullopt)};
    EXPECT_EQ(*runTask(PromoService(Client(m_token).init()).createPromo(entry)).data,
              QStringLiteral("Tambah Promo Berhasil"));

    std::vector<PromoModel> after = promos();
    ASSERT_EQ(after.size(), demo.size() + 1);
    // Relies on the new promotion being last in the list.
    PromoModel created = after.back();
    EXPECT_NE(created.kodePromo, QStringLiteral("-"));
    EXPECT_EQ(created.deskripsi, entry.deskripsi);
    EXPECT_FALSE(created.valuePromo.has_value());
    EXPECT_EQ(created.kuota, 1500);
    EXPECT_EQ(created.berlakuPromo, QStringLiteral("2099-12-31"));
    EXPECT_EQ(created.used, 0);
    ASSERT_EQ(created.listBarang.size(), 2u);
    // The field is called barcode, but for the goods of a promotion it carries the item code.
    EXPECT_EQ(created.listBarang[0].barcode, items[0].kodeBarang);
    EXPECT_EQ(created.listBarang[0].qty, 2);
    ASSERT_EQ(created.listHadiah.size(), 1u);
    EXPECT_EQ(created.listHadiah[0].namaBarang, items[2].namaBarang);

    // The browsing page's change: the promotion as read, one quantity and the quota changed.
    std::vector<BarangPromoModel> lines = created.listBarang;
    // copyWith returns a changed copy, so it has to be assigned back; created keeps its quantity
    // of 2.
    lines[0] = lines[0].copyWith(3);
    // The gifts are not passed here. They come along from created and must still be there after
    // the update.
    const PromoModel changed = created.copyWith(QStringLiteral("BELI 3 GRATIS 1"), 1200, std::nullopt, lines);
    EXPECT_TRUE(runTask(PromoService(Client(m_token).init()).updatePromo(changed)).data);
    after = promos();
    // Searched by code, so the check does not depend on where the promotion stands after the
    // update.
    const auto same = std::ranges::find_if(
        after, [&created](const PromoModel &p) { return p.kodePromo == created.kodePromo; });
    ASSERT_NE(same, after.end());
    // Compares the whole record, which also catches a field that the update changed without being
    // asked to.
    EXPECT_EQ(*same, changed);
    EXPECT_EQ(same->listHadiah.size(), 1u);

    // A percent cut above 100 is refused; so is deleting a promotion that sales used.
    PromoModel tooMuch = entry;
    // A copy of the accepted promotion, turned into a percent cut. The gifts are removed so that
    // they do not stay on a promotion of the other type.
    tooMuch.type = QStringLiteral("Potongan");
    tooMuch.typePromo = QStringLiteral("Persen");
    tooMuch.valuePromo = 150;
    tooMuch.listHadiah.clear();
    EXPECT_THROW(runTask(PromoService(Client(m_token).init()).createPromo(tooMuch)), DioErrorException);

    EXPECT_TRUE(runTask(PromoService(Client(m_token).init()).deletePromo(created.kodePromo)).data);
    // Back to the demo's count, which also shows that the refused 150 percent promotion left
    // nothing behind.
    EXPECT_EQ(promos().size(), demo.size());
    // The demo data has to contain a promotion with uses; the assertion below stops the test
    // before the iterator is read if there is none.
    const auto usedOne = std::ranges::find_if(demo, [](const PromoModel &p) { return p.used > 0; });
    ASSERT_NE(usedOne, demo.end());
    try {
        runTask(PromoService(Client(m_token).init()).deletePromo(usedOne->kodePromo));
        ADD_FAILURE() << "deleting a used promotion succeeded";
    } catch (const DioErrorException &e) {
        EXPECT_EQ(e.statusCode(), 400);
    }
    try {
        runTask(PromoService(Client(m_token).init()).deletePromo(created.kodePromo));
        ADD_FAILURE() << "deleting a deleted promotion succeeded";
    } catch (const DioErrorException &e) {
        // The code is no longer known, so the answer is 404, whereas the promotion in use above
        // gives 400.
        EXPECT_EQ(e.statusCode(), 404);
    }
}

// The answer of a booking is lost after the server committed it: the client sends the booking
// again with its key, the server answers what it answered the first time and books nothing more.
TEST_P(FlowTest, ABookingWhoseAnswerIsLostIsBookedOnceAndAnswersItsNumber)
{
    const auto login = runTask(
        AuthService(Client(m_token).init(true))
            .login(AuthModel{QStringLiteral("admin"), QString::fromStdString(m_demo.logins.at("admin"))}));
    m_token = login.data->accessToken;
    const QString barcode = QStringLiteral("8990001000030");
    const BarangModel before = item(barcode);
    // Read before the proxy is in place, like the item, so neither request appears in the proxy's
    // record, which must hold the booking alone.
    const QString shown = *runTask(TransactionService(Client(m_token).init()).getInvoiceAddItem()).data;

    // Kept so that the checks after the booking can go to the server directly again.
    const QString direct = ServerSettings::baseUrl();
    // Drops one answer, so the repeat gets through. The space at the end of the prefix keeps
    // longer paths that begin with add_items from matching.
    DroppingProxy proxy(m_port, "POST /api/v1/add_items ", 1);
    ServerSettings::setBaseUrl(QString::fromStdString(proxy.baseUrl()));
    // Short pauses keep the wait before the repeat small. They are set for the whole class and not
    // for one client, so they must be put back afterwards.
    HttpClient::setRepeatPausesMs({10, 10, 10});
    HttpClient client = Client(m_token).init();
    client.actFor(UserAction());
    const auto booked =
        runTask(TransactionService(client).sendTransactionAdd(SendTransactionModel{{cartLine(before, 7)}}));
    // Both settings are restored before the checks, because a failing ASSERT leaves the test at
    // once and would skip anything placed after it.
    HttpClient::setRepeatPausesMs(HttpClient::defaultRepeatPausesMs);
    ServerSettings::setBaseUrl(direct);

    // The caller sees an ordinary success with the number that was shown beforehand, although the
    // first answer never arrived.
    EXPECT_EQ(booked.data, shown);
    const auto passed = proxy.requests();
    // One request whose answer was lost and one repeat; the assertion also guards the two index
    // accesses below.
    ASSERT_EQ(passed.size(), 2u);
    EXPECT_TRUE(passed[0].answerDropped);
    EXPECT_FALSE(passed[1].answerDropped);
    const std::string key = DroppingProxy::header(passed[0].head, "Idempotency-Key");
    EXPECT_FALSE(key.empty());
    // The same key on both requests is what lets the server recognise the second as a repeat.
    EXPECT_EQ(DroppingProxy::header(passed[1].head, "Idempotency-Key"), key);
    // Booked twice, this would be +14.
    EXPECT_EQ(item(barcode).qty, before.qty + 7);
    // One number taken: the next booking gets the one after it.
    const QString next = *runTask(TransactionService(Client(m_token).init()).getInvoiceAddItem()).data;
    // Splits the number at its dashes: the first part names the series and the last one counts.
    // For a number ending in -0007, toInt gives 7 and the next booking must show 8.
    EXPECT_EQ(next.section(QLatin1Char('-'), 0, 0), shown.section(QLatin1Char('-'), 0, 0));
    EXPECT_EQ(next.section(QLatin1Char('-'), -1).toInt(), shown.section(QLatin1Char('-'), -1).toInt() + 1);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt needs its application object before code that uses the event loop runs, so it is created
    // ahead of the tests and lives until they are done.
    QCoreApplication application(argc, argv);
    // Turns off the log category backoffice.http for the whole run.
    QLoggingCategory::setFilterRules(QStringLiteral("backoffice.http=false"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
