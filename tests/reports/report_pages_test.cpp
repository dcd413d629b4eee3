/*
 * Drives the report pages of the application against a fake server and checks both ends of the
 * work: the query string that leaves and the PDF or workbook that gets opened. A typical test
 * registers canned replies, opens a page, picks July 2023, presses a button and then compares the
 * last query and the text read back. Replies have to be registered before the page is shown,
 * because pages fetch their dropdown lists while opening. The server, the toasts, the list of
 * opened files and the loading flag are shared by all passes of a loop within one test, so many
 * checks compare with a count taken just before the click.
 */
#include "../items/item_samples.h"
#include "support/report_page_fixture.h"

#include "support/xlsx_reading.h"

#include "pages/laporan/barang_masuk_screen.h"
#include "pages/laporan/fast_moving_screen.h"
#include "pages/laporan/laporan_stocking.h"
#include "pages/laporan/margin_per_barang_screen.h"
#include "pages/laporan/margin_per_faktur_screen.h"
#include "pages/laporan/penjualan_barang_screen.h"
#include "pages/laporan/penjualan_faktur_screen.h"
#include "pages/laporan/penjualan_kasir_screen.h"
#include "pages/laporan/persediaan_screen.h"
#include "pages/laporan/tambah_stock_screen.h"
#include "pages/page_slots.h"
#include "provider/providers.h"
#include "provider/utility_provider.h"
#include "utility/helper.h"
#include "widgets/custom_button.h"
#include "widgets/custom_form_field.h"
#include "widgets/date_range_picker.h"
#include "widgets/dropdown_menu.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using Json = nlohmann::ordered_json;

namespace
{

// Adds to the general page fixture what the report tests share: a default reply, opening a page
// until it is idle, and reading back either output format. The tests reach the page under test
// through the reference that showPage returns.
class ReportPageTest : public ReportPageFixture<ReportPage>
{
protected:
    void SetUp() override
    {
        ReportPageFixture::SetUp();
        // The empty list is the fallback for GET requests, so a test registers with on() only the
        // paths whose content matters to it. Pages must therefore cope with empty dropdown lists
        // and empty reports.
        server->onEvery("GET", FakeServer::Reply::json(200, Json::array()));
    }

    // Opens a page and returns once its opening requests are done, so that a test can choose from
    // the dropdowns at once. The reference is borrowed: after page.reset() it must not be used any
    // more.
    template <class Page> Page &showPage()
    {
        Page &created = show(new Page);
        // EXPECT rather than ASSERT, because the fatal macros of GoogleTest return without a value
        // and so do not compile in a function that returns a reference.
        EXPECT_TRUE(waitFor([] { return !loading(); }));
        return created;
    }

    // Reads a flag that belongs to the provider and not to a page, so it can still be asked after
    // the page is gone. Being static lets lambdas without a capture call it.
    static bool loading() { return Providers::get<UtilityProvider>().isLoading(); }

    // Clicks "Cari Laporan" and waits until the document has been opened.
    QStringList searchAndRead(ReportPage &report, const QString &name)
    {
        // The name goes in without an ending here, whereas exportAndRead adds ".xlsx" itself and
        // direct calls of pressAndOpen need the full file name.
        return pressAndRead([&] { report.searchButton()->click(); }, name);
    }

    // Clicks "Ekspor Excel" and reads the workbook once it has been opened.
    XlsxReading exportAndRead(const std::function<void()> &press, const QString &name)
    {
        // The press is a callback because an export may start from a button or from a menu entry.
        // The workbook is then read from the file in the test folder, not from what pressAndOpen
        // returns.
        pressAndOpen(press, name + QStringLiteral(".xlsx"));
        return XlsxReading(folder.path() + QLatin1Char('/') + name + QStringLiteral(".xlsx"));
    }

    // Gives the query of the newest request to the path, since requests of earlier passes stay in
    // the list. Without a request it returns "(none)", so the comparison in the test fails with a
    // readable text instead of calling back() on an empty list.
    std::string lastQuery(const std::string &path) const
    {
        const auto sent = server->requestsTo("GET", path);
        return sent.empty() ? std::string("(none)") : sent.back().query;
    }

    // Each text on one line of the document (the header's two halves may share a line).
    static void expectLines(const QStringList &lines, const QStringList &expected)
    {
        // The bar keeps neighbouring lines apart, so a text split over two lines is not found. The
        // match is by substring: a title counts even if the date of the header stands on the same
        // line.
        const QString all = lines.join('|');
        for (const QString &text : expected)
            EXPECT_TRUE(all.contains(text))
                << text.toStdString() << "\n in: " << lines.join('\n').toStdString();
    }
};

// A range is complete only with a start and an end. No day and one day are plainly too few; with
// three, the third pick comes after the finished pair 1 to 5 July and must leave the range
// incomplete again.
TEST_F(ReportPageTest, SearchingNeedsBothDaysOfTheRange)
{
    const QString message = "Mohon pilih range tanggal terlebih dahulu";
    const std::vector<std::vector<QDate>> cases = {
        {}, {QDate(2023, 7, 1)}, {QDate(2023, 7, 1), QDate(2023, 7, 5), QDate(2023, 7, 9)}};
    for (const std::vector<QDate> &picked : cases) {
        PenjualanKasirScreen &report = showPage<PenjualanKasirScreen>();
        for (const QDate &day : picked)
            report.rangePicker()->pick(day);
        // The same toast is expected in each pass, so only a rise above this count proves that the
        // present click caused one.
        const qsizetype before = toasts().count(message);
        report.searchButton()->click();
        EXPECT_TRUE(waitFor([&] { return toasts().count(message) > before; }));
    }
    // Lets work that is already queued run first, so that a request or document started by mistake
    // has a chance to show up before the checks that there is none.
    QApplication::processEvents();
    EXPECT_TRUE(server->requestsTo("GET", "/api/v1/reports/sales/pendapatan-kasir").empty());
    EXPECT_TRUE(opened.isEmpty());
}

// The invoices are chosen once, before the loop, and stay chosen while the radios change. Each
// query must then carry only what belongs to the active radio, although F1, F2 and F3 are all
// still selected.
TEST_F(ReportPageTest, TheChosenRadioDecidesWhichInvoicesAreSent)
{
    server->on("GET", "/api/v1/sales/faktur-only",
               FakeServer::Reply::json(
                   200, Json::array(
                            {{{"no_transaksi", "F1"}}, {{"no_transaksi", "F2"}}, {{"no_transaksi", "F3"}}})));
    PenjualanFakturScreen &report = showPage<PenjualanFakturScreen>();
    pickJuly(report);
    report.radio(FilterType::SingleFaktur)->click();
    choose(report.nomorFaktur(), "F1");
    report.radio(FilterType::RangeFaktur)->click();
    choose(report.mulaiDari(), "F2");
    choose(report.sampaiDengan(), "F3");

    struct Case {
        FilterType radio;
        std::string query;
    };
    // The text is compared as a whole, so the order of the parameters counts, and here end_date
    // comes first. An unused invoice is sent as a bare key without "=". "All" comes again at the
    // end to show that F2 and F3 from the range before it do not leak into the query.
    const std::vector<Case> cases = {
        {FilterType::All, "end_date=2023-07-31&start_date=2023-07-01&start_faktur&end_faktur"},
        {FilterType::SingleFaktur, "end_date=2023-07-31&start_date=2023-07-01&start_faktur=F1&end_faktur"},
        {FilterType::RangeFaktur, "end_date=2023-07-31&start_date=2023-07-01&start_faktur=F2&end_faktur=F3"},
        {FilterType::All, "end_date=2023-07-31&start_date=2023-07-01&start_faktur&end_faktur"},
    };
    for (const Case &c : cases) {
        report.radio(c.radio)->click();
        // The single dropdown is usable only under its own radio, and the range start only under
        // the range radio; under "All" both are disabled.
        EXPECT_EQ(report.nomorFaktur()->isEnabled(), c.radio == FilterType::SingleFaktur);
        EXPECT_EQ(report.mulaiDari()->isEnabled(), c.radio == FilterType::RangeFaktur);
        searchAndRead(report, "faktur-penjualan");
        EXPECT_EQ(lastQuery("/api/v1/reports/sales"), c.query);
    }
    // Switching radios and searching four times must not fetch the invoice list again; the one
    // request is that of the opening page.
    EXPECT_EQ(server->requestsTo("GET", "/api/v1/sales/faktur-only").size(), 1u);
}

// Each page sends its request, keeps going on an empty answer and prints its document.
TEST_F(ReportPageTest, EachPageSendsItsRequestAndPrintsItsDocument)
{
    struct Case {
        // The page is opened through a function so that it is created only when its case has its
        // turn. The lambdas spell out the return type, because a deduced one would drop the
        // reference and try to copy the page.
        std::function<ReportPage &()> open;
        std::string path;
        QString name;
        std::string query;
        QString title;
    };
    const std::vector<Case> cases = {
        {[this]() -> ReportPage & { return showPage<PenjualanFakturScreen>(); }, "/api/v1/reports/sales",
         "faktur-penjualan", "end_date=2023-07-31&start_date=2023-07-01&start_faktur&end_faktur",
         "LAPORAN PENJUALAN - NO FAKTUR"},
        {[this]() -> ReportPage & { return showPage<PenjualanBarangScreen>(); }, "/api/v1/reports/sales/item",
         "barang-penjualan-detail",
         "start_date=2023-07-01&end_date=2023-07-31&barcode=ALL&kode_kategori=ALL&type=DETAIL",
         "LAPORAN PENJUALAN - BARANG"},
        {[this]() -> ReportPage & {
             auto &report = showPage<PenjualanBarangScreen>();
             // The page opens on DETAIL, as the case before shows. Choosing REKAP must change two
             // things together: the type in the query and the name of the document.
             choose(report.jenisLaporan(), "REKAP");
             return report;
         },
         "/api/v1/reports/sales/item", "barang-penjualan-rekap",
         "start_date=2023-07-01&end_date=2023-07-31&barcode=ALL&kode_kategori=ALL&type=REKAP",
         "LAPORAN PENJUALAN - BARANG"},
        {[this]() -> ReportPage & { return showPage<PenjualanKasirScreen>(); },
         "/api/v1/reports/sales/pendapatan-kasir", "penjualan-kasir",
         "start_date=2023-07-01&end_date=2023-07-31&kasir=semua", "LAPORAN KASIR PERIODE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ReportPage &report = c.open();
        pickJuly(report);
        const QStringList lines = searchAndRead(report, c.name);
        EXPECT_EQ(lastQuery(c.path), c.query);
        expectLines(lines, {c.title, "Tanggal : 01-07-2023 s/d 31-07-2023"});
    }
    // Checked once after the loop, so it covers all four cases: an empty report is printed with
    // its header and does not count as an error.
    EXPECT_TRUE(toasts().isEmpty());
}

// Follows one page through three searches: nothing chosen, an item chosen, then a sub-category
// with an item of its own. Both query fields start as ALL and are replaced independently of each
// other.
TEST_F(ReportPageTest, ASubCategoryNarrowsTheItemsAndClearsTheChosenOne)
{
    Json soap = itemsamples::itemJson("i1", "00001");
    Json tea = itemsamples::itemJson("i2", "00002");
    tea["kode_sub_kategori"] = "SUB02";
    server->on("GET", "/api/v1/item", FakeServer::Reply::json(200, itemsamples::listOf({soap, tea})));
    const auto node = [](const std::string &code) {
        return Json{{"status", true},
                    {"kode_kategori", code},
                    {"nama_kategori", code},
                    {"sub_kategori", Json::array()}};
    };
    const Json categories = Json::array({node("SUB01"), node("SUB02")});
    // Only the flat list gets content here; the tree under /api/v1/category falls back to an empty
    // list. The items must then be matched by the chosen code itself, without any levels below it.
    server->on("GET", "/api/v1/category/all-category", FakeServer::Reply::json(200, categories));
    const std::string path = "/api/v1/reports/sales/item";

    PenjualanBarangScreen &report = showPage<PenjualanBarangScreen>();
    pickJuly(report);
    searchAndRead(report, "barang-penjualan-detail");
    EXPECT_EQ(lastQuery(path),
              "start_date=2023-07-01&end_date=2023-07-31&barcode=ALL&kode_kategori=ALL&type=DETAIL");

    // The dropdown is searched by the text the model produces, while the query has to carry the
    // barcode of that item.
    choose(report.barang(), BarangModel::fromJson(soap).toString());
    searchAndRead(report, "barang-penjualan-detail");
    EXPECT_EQ(lastQuery(path),
              "start_date=2023-07-01&end_date=2023-07-31&barcode=89910000001&kode_kategori=ALL&type=DETAIL");

    // The page replaces the item dropdown with a new widget when the sub-category changes. The old
    // pointer serves only for the comparison and must not be dereferenced, which is why barang()
    // is called afresh everywhere below.
    const DropdownBase *before = report.barang();
    choose(report.subKategori(), KategoriModel::fromJson(categories[1]).toString());
    ASSERT_TRUE(waitFor([&] { return report.barang() != before; }));
    // The soap chosen earlier may not belong to the new sub-category, so keeping it could ask for
    // an item outside the selected group.
    EXPECT_FALSE(report.barang()->selectedItem());
    choose(report.barang(), BarangModel::fromJson(tea).toString());
    report.barang()->openMenu();
    ASSERT_TRUE(report.barang()->openedMenu());
    // One row means that only tea, the item moved to SUB02, is left. The rows can be counted only
    // while the menu is open, and it is closed again before the search button is used.
    EXPECT_EQ(report.barang()->openedMenu()->list()->model()->rowCount(), 1);
    report.barang()->openedMenu()->close();
    searchAndRead(report, "barang-penjualan-detail");
    EXPECT_EQ(
        lastQuery(path),
        "start_date=2023-07-01&end_date=2023-07-31&barcode=89910000002&kode_kategori=SUB02&type=DETAIL");
}

// A category of any level lists the items of every level below it.
TEST_F(ReportPageTest, ACategoryListsTheItemsOfEveryLevelBelowIt)
{
    Json soap = itemsamples::itemJson("i1", "00001");
    soap["kode_sub_kategori"] = "LEAF1";
    Json tea = itemsamples::itemJson("i2", "00002");
    tea["kode_sub_kategori"] = "LEAF2";
    Json salt = itemsamples::itemJson("i3", "00003");
    salt["kode_sub_kategori"] = "OTHER";
    server->on("GET", "/api/v1/item", FakeServer::Reply::json(200, itemsamples::listOf({soap, tea, salt})));
    const auto node = [](const std::string &code, Json children) {
        return Json{
            {"status", true}, {"kode_kategori", code}, {"nama_kategori", code}, {"sub_kategori", children}};
    };
    // Soap sits at TOP, MID1, LEAF1 and tea at TOP, MID2, LEAF2, while salt lies in the separate
    // branch ELSE, OTHER. Salt is there to be left out in each case.
    const Json tree =
        Json::array({node("TOP", Json::array({node("MID1", Json::array({node("LEAF1", Json::array())})),
                                              node("MID2", Json::array({node("LEAF2", Json::array())}))})),
                     node("ELSE", Json::array({node("OTHER", Json::array())}))});
    server->on("GET", "/api/v1/category", FakeServer::Reply::json(200, tree));
    // The dropdown is filled from this flat list, whose entries have no children. The levels below
    // a choice can therefore come only from the tree.
    const Json flat =
        Json::array({node("TOP", Json::array()), node("MID1", Json::array()), node("LEAF1", Json::array())});
    server->on("GET", "/api/v1/category/all-category", FakeServer::Reply::json(200, flat));

    struct Case {
        int chosen; // in the flat list
        int listed;
    };
    // TOP reaches LEAF1 and LEAF2, so soap and tea give 2 rows. MID1 reaches only LEAF1 and gives
    // 1, and LEAF1 itself, with nothing below it, still lists its own item.
    const std::vector<Case> cases = {{0, 2}, {1, 1}, {2, 1}};
    PenjualanBarangScreen &report = showPage<PenjualanBarangScreen>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        // Taken anew in each pass, because each choice of a category builds another dropdown, and
        // the wait below needs the one that is about to be replaced.
        const DropdownBase *before = report.barang();
        choose(report.subKategori(), KategoriModel::fromJson(flat[size_t(c.chosen)]).toString());
        ASSERT_TRUE(waitFor([&] { return report.barang() != before; }));
        report.barang()->openMenu();
        ASSERT_TRUE(report.barang()->openedMenu());
        EXPECT_EQ(report.barang()->openedMenu()->list()->model()->rowCount(), c.listed);
        report.barang()->openedMenu()->close();
    }
}

// An invoice filter without its invoices is told in a toast and nothing is asked or printed.
TEST_F(ReportPageTest, AnIncompleteInvoiceFilterIsToldAndPrintsNothing)
{
    server->on(
        "GET", "/api/v1/sales/faktur-only",
        FakeServer::Reply::json(200, Json::array({{{"no_transaksi", "F1"}}, {{"no_transaksi", "F2"}}})));
    struct Case {
        const char *what;
        FilterType radio;
        const char *start; // chosen in "Mulai Dari", or in "Nomor Faktur" for a single invoice
        const char *end;
        QString message;
    };
    const QString single = QStringLiteral("Mohon pilih Nomor Faktur terlebih dahulu");
    const QString range = QStringLiteral("Mohon pilih faktur Mulai Dari dan Sampai Dengan terlebih dahulu");
    // A range counts as incomplete if either end is missing, so each half is left out once and
    // then both. The single filter has only one field to leave out. A null pointer means that
    // nothing is chosen in that field.
    const std::vector<Case> cases = {
        {"single, none", FilterType::SingleFaktur, nullptr, nullptr, single},
        {"range, only the end", FilterType::RangeFaktur, nullptr, "F2", range},
        {"range, only the start", FilterType::RangeFaktur, "F1", nullptr, range},
        {"range, none", FilterType::RangeFaktur, nullptr, nullptr, range},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new page per case keeps the F1 or F2 chosen in one pass from completing the filter of
        // the next.
        PenjualanFakturScreen &report = showPage<PenjualanFakturScreen>();
        pickJuly(report);
        report.radio(c.radio)->click();
        if (c.start)
            choose(c.radio == FilterType::SingleFaktur ? report.nomorFaktur() : report.mulaiDari(), c.start);
        if (c.end) choose(report.sampaiDengan(), c.end);
        // Three cases share the range message, so its mere presence would already satisfy the
        // third and fourth without a new toast.
        const qsizetype before = toasts().count(c.message);
        report.searchButton()->click();
        EXPECT_TRUE(waitFor([&] { return toasts().count(c.message) > before; }));
    }
    QApplication::processEvents();
    EXPECT_TRUE(server->requestsTo("GET", "/api/v1/reports/sales").empty());
    EXPECT_TRUE(opened.isEmpty());
}

// Every report page closed while its request hangs: no crash, no toast, no overlay, no document.
TEST_F(ReportPageTest, APageClosedWhileItsReportIsOnTheWayShowsNothing)
{
    struct Case {
        std::function<ReportPage &()> open;
        std::string path;
    };
    const std::vector<Case> cases = {
        {[this]() -> ReportPage & { return showPage<PenjualanFakturScreen>(); }, "/api/v1/reports/sales"},
        {[this]() -> ReportPage & { return showPage<PenjualanBarangScreen>(); },
         "/api/v1/reports/sales/item"},
        {[this]() -> ReportPage & { return showPage<PenjualanKasirScreen>(); },
         "/api/v1/reports/sales/pendapatan-kasir"},
        {[this]() -> ReportPage & { return showPage<MarginPerFakturScreen>(); },
         "/api/v1/reports/sales/margin-per-faktur"},
        {[this]() -> ReportPage & { return showPage<MarginPerBarangScreen>(); },
         "/api/v1/reports/sales/margin-per-barang"},
        {[this]() -> ReportPage & { return showPage<FastMovingScreen>(); },
         "/api/v1/reports/sales/best-seller"},
        {[this]() -> ReportPage & { return showPage<TambahStockScreen>(); }, "/api/v1/reports/add_stocks"},
        {[this]() -> ReportPage & { return showPage<BarangMasukScreen>(); }, "/api/v1/reports/add_items"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        ReportPage &report = c.open();
        // The hanging reply is registered only after the page has opened, so the requests for its
        // dropdowns have been answered and the report request alone is held back.
        FakeServer::Reply hanging = FakeServer::Reply::json(200, Json::array());
        hanging.hang = true;
        server->on("GET", c.path, hanging);
        pickJuly(report);
        report.searchButton()->click();
        ASSERT_TRUE(waitFor([] { return loading(); }));
        // The flag may rise before the request has reached the server. Waiting for both makes sure
        // that the page is closed with an answer really outstanding.
        ASSERT_TRUE(waitFor([&] { return !server->requestsTo("GET", c.path).empty(); }));
        // Destroys the page, so "report" dangles from here on and the rest of the pass uses only
        // the server, the toasts, the opened files and the loading flag.
        page.reset();
        server->releaseHanging();
        // The flag is shared by all pages, so the late answer has to bring it down although its
        // page is gone; otherwise the overlay would stay over whatever page comes next.
        EXPECT_TRUE(waitFor([] { return !loading(); }));
        QApplication::processEvents();
        EXPECT_TRUE(toasts().isEmpty());
        EXPECT_TRUE(opened.isEmpty());
        // Puts back a reply that answers at once, so that the hanging one does not stay registered
        // for the cases that follow.
        server->on("GET", c.path, FakeServer::Reply::json(200, Json::array()));
    }
}

// The margin and stock pages with a period: each sends its request and prints its document.
TEST_F(ReportPageTest, EachMarginAndStockPageSendsItsRequestAndPrintsItsDocument)
{
    struct Case {
        std::function<ReportPage &()> open;
        // Pressing is part of the case because the damaged-goods page has one print button for
        // each kind of report, while the other pages share the search button.
        std::function<void(ReportPage &)> press;
        std::string path;
        QString name;
        std::string query;
        QString title;
    };
    const auto search = [](ReportPage &report) { report.searchButton()->click(); };
    const auto print = [](LaporanStocking::Kind kind) {
        // The cast is unchecked and holds only because the rows using print() also open a
        // LaporanStocking. A new row must keep that pairing.
        return
            [kind](ReportPage &report) { static_cast<LaporanStocking &>(report).printButton(kind)->click(); };
    };
    const std::string july = "start_date=2023-07-01&end_date=2023-07-31";
    // Beyond the period, the queries show what a page sends untouched: margin per item uses SEMUA
    // for all items, not the ALL of the sales page, and best sellers start with QUANTITY and a
    // length of 1.
    const std::vector<Case> cases = {
        {[this]() -> ReportPage & { return showPage<MarginPerFakturScreen>(); }, search,
         "/api/v1/reports/sales/margin-per-faktur", "margin-per-faktur", july,
         "LAPORAN GROSS MARGIN PER FAKTUR"},
        {[this]() -> ReportPage & { return showPage<MarginPerBarangScreen>(); }, search,
         "/api/v1/reports/sales/margin-per-barang", "margin-per-barang", july + "&barcode=SEMUA",
         "LAPORAN GROSS MARGIN PER BARANG"},
        {[this]() -> ReportPage & { return showPage<FastMovingScreen>(); }, search,
         "/api/v1/reports/sales/best-seller", "best-seller", july + "&type=QUANTITY&data_length=1",
         "LAPORAN STOCK BEST SELLER"},
        {[this]() -> ReportPage & { return showPage<TambahStockScreen>(); }, search,
         "/api/v1/reports/add_stocks", "tambah-stock", july, "LAPORAN TAMBAH STOCK"},
        {[this]() -> ReportPage & { return showPage<BarangMasukScreen>(); }, search,
         "/api/v1/reports/add_items", "barang-masuk", july, "LAPORAN TAMBAH BARANG"},
        {[this]() -> ReportPage & { return showPage<LaporanStocking>(); },
         print(LaporanStocking::Kind::mutasi), "/api/v1/reports/mutation_items", "laporan-mutasi-stock-retur",
         july, "LAPORAN MUTASI BARANG RUSAK"},
        {[this]() -> ReportPage & { return showPage<LaporanStocking>(); },
         print(LaporanStocking::Kind::ambil), "/api/v1/reports/take_items", "laporan-ambil-stock-retur", july,
         "LAPORAN AMBIL BARANG RUSAK"},
        {[this]() -> ReportPage & { return showPage<LaporanStocking>(); },
         print(LaporanStocking::Kind::waste), "/api/v1/reports/waste_items", "laporan-waste-stock-retur",
         july, "LAPORAN WASTE BARANG RUSAK"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ReportPage &report = c.open();
        pickJuly(report);
        const QStringList lines = pressAndRead([&] { c.press(report); }, c.name);
        EXPECT_EQ(lastQuery(c.path), c.query);
        expectLines(lines, {c.title, "Tanggal : 01-07-2023 s/d 31-07-2023"});
    }
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(ReportPageTest, MarginPerItemSendsTheChosenItem)
{
    const Json soap = itemsamples::itemJson("i1", "00001");
    server->on("GET", "/api/v1/item", FakeServer::Reply::json(200, itemsamples::listOf({soap})));
    MarginPerBarangScreen &report = showPage<MarginPerBarangScreen>();
    // The server lists only the soap, so this entry for all items is added by the page itself and
    // is preselected.
    EXPECT_EQ(report.barang()->shownText(), "SEMUA / SEMUA");
    pickJuly(report);
    choose(report.barang(), BarangModel::fromJson(soap).toString());
    searchAndRead(report, "margin-per-barang");
    EXPECT_EQ(lastQuery("/api/v1/reports/sales/margin-per-barang"),
              "start_date=2023-07-01&end_date=2023-07-31&barcode=89910000001");
    // Going back to the first entry must restore SEMUA in the query rather than keep the barcode
    // of the soap.
    choose(report.barang(), "SEMUA / SEMUA");
    searchAndRead(report, "margin-per-barang");
    EXPECT_EQ(lastQuery("/api/v1/reports/sales/margin-per-barang"),
              "start_date=2023-07-01&end_date=2023-07-31&barcode=SEMUA");
}

TEST_F(ReportPageTest, BestSellersSendTheRankingAsAWholeNumberAndRefuseZero)
{
    FastMovingScreen &report = showPage<FastMovingScreen>();
    pickJuly(report);
    const std::string path = "/api/v1/reports/sales/best-seller";
    struct Case {
        QString typed; // empty: the field as the page opened it
        FilterRangkingBy by;
        std::string query; // empty: refused
    };
    // 1000 is the value where a thousands separator could slip in; the query must hold the bare
    // digits. Zero is the one typed value below the minimum, so its case has no query.
    const std::vector<Case> cases = {
        {"", FilterRangkingBy::QUANTITY, "type=QUANTITY&data_length=1"},
        {"1000", FilterRangkingBy::NILAI, "type=NILAI&data_length=1000"},
        {"25", FilterRangkingBy::QUANTITY, "type=QUANTITY&data_length=25"},
        {"0", FilterRangkingBy::NILAI, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        if (!c.typed.isEmpty()) {
            // Selecting the old text first makes the typed digits replace it. Without that, 25
            // would be added to the 1000 left from the pass before.
            report.rangkingTop()->lineEdit()->selectAll();
            QTest::keyClicks(report.rangkingTop()->lineEdit(), c.typed);
        }
        report.radio(c.by)->click();
        // The three accepted cases have already sent requests to this path, so a refusal is shown
        // by an unchanged count, not by an empty list.
        const size_t sent = server->requestsTo("GET", path).size();
        if (c.query.empty()) {
            const QString message = "Rangking Top minimal 1";
            const qsizetype before = toasts().count(message);
            report.searchButton()->click();
            EXPECT_TRUE(waitFor([&] { return toasts().count(message) > before; }));
            QApplication::processEvents();
            EXPECT_EQ(server->requestsTo("GET", path).size(), sent);
        } else {
            searchAndRead(report, "best-seller");
            EXPECT_EQ(lastQuery(path), "start_date=2023-07-01&end_date=2023-07-31&" + c.query);
        }
    }
    // An emptied field has to be refused like zero. The total of 2 is made up of the toast for the
    // typed 0 and the one for this click.
    report.rangkingTop()->lineEdit()->selectAll();
    QTest::keyClick(report.rangkingTop()->lineEdit(), Qt::Key_Delete);
    report.searchButton()->click();
    EXPECT_TRUE(waitFor([&] { return toasts().count("Rangking Top minimal 1") == 2; }));
}

TEST_F(ReportPageTest, StockOnHandNeedsASubCategoryAndPrintsTodayInLandscape)
{
    const Json categories = Json::array({{{"status", true},
                                          {"kode_kategori", "SUB01"},
                                          {"nama_kategori", "SABUN"},
                                          {"sub_kategori", Json::array()}}});
    server->on("GET", "/api/v1/category/all-category", FakeServer::Reply::json(200, categories));
    PersediaanScreen &report = showPage<PersediaanScreen>();
    // Stock on hand is a state of today and has no period, so the page offers no range picker and
    // the tests for it skip pickJuly.
    EXPECT_EQ(report.rangePicker(), nullptr);

    const QString message = "Mohon Pilih Sub Kategori";
    report.searchButton()->click();
    EXPECT_TRUE(waitFor([&] { return toasts().contains(message); }));
    QApplication::processEvents();
    EXPECT_TRUE(server->requestsTo("GET", "/api/v1/reports/stocks").empty());

    choose(report.subKategori(), KategoriModel::fromJson(categories[0]).toString());
    // Each radio maps to a sort key that must reach the server spelled exactly like this. The
    // sub-category stays chosen throughout, so only sort_by changes from pass to pass.
    const std::vector<std::pair<PersediaanFilterBy, std::string>> orders = {
        {PersediaanFilterBy::nama_barang, "nama_barang"},
        {PersediaanFilterBy::barcode, "barcode"},
        {PersediaanFilterBy::kode_barang, "kode_barang"},
    };
    for (const auto &[order, sent] : orders) {
        report.radio(order)->click();
        // Takes the raw bytes instead of the text lines, because the size of the sheet is checked
        // as well.
        const QByteArray file =
            pressAndOpen([&] { report.searchButton()->click(); }, "persediaan-barang.pdf");
        EXPECT_EQ(lastQuery("/api/v1/reports/stocks"), "kode_sub_kategori=SUB01&sort_by=" + sent);
        const PdfReading pdf(file);
        // The long side of A4 is 297 mm, and 297 / 25.4 * 72 gives 841.89 points. As a width it
        // means landscape; an upright sheet would be about 595 points wide.
        EXPECT_NEAR(pdf.pageSize(0).width(), 841.89, 0.01);
        expectLines(pdf.allLines(), {"LAPORAN PERSEDIAAN BARANG", "Tanggal : " + Helper::getToday()});
    }
}

// The workbook holds the records the document would: the shop, title and period on top, then
// the frozen headings and one row per record, numbers and days as numbers.
TEST_F(ReportPageTest, ExportingWritesTheRecordsIntoAWorkbook)
{
    // The record has nine fields but the sheet shows seven columns: saldo_akhir and saldo_awal
    // must not appear in the export.
    const Json day = {{"kasir", "ANI"},   {"tanggal", "2023-07-03"}, {"sub_total", 1250000},
                      {"diskon", 5000},   {"harga_beli", 900000},    {"total_jual", 1245000},
                      {"margin", 345000}, {"saldo_akhir", 0},        {"saldo_awal", 0}};
    Json later = day;
    later["tanggal"] = "2023-07-04";
    // The differing day stands between two equal ones, so a mixed-up order or a dropped duplicate
    // would show in the row checks.
    server->on("GET", "/api/v1/reports/sales/pendapatan-kasir",
               FakeServer::Reply::json(200, Json::array({day, later, day})));
    PenjualanKasirScreen &report = showPage<PenjualanKasirScreen>();
    pickJuly(report);
    const XlsxReading sheet = exportAndRead([&] { report.exportButton()->click(); }, "penjualan-kasir");
    ASSERT_TRUE(sheet.isValid());

    using Cell = XlsxReading::Cell;
    EXPECT_EQ(sheet.cell(0, 0).value, "KARSELA 4 - PASAR KELOWARNA - TIRAMBANG");
    EXPECT_EQ(sheet.cell(1, 0).value, "LAPORAN KASIR PERIODE");
    EXPECT_EQ(sheet.cell(2, 0).value, "Tanggal : 01-07-2023 s/d 31-07-2023");
    const std::vector<Cell> headings = {{"Kasir"},      {"Tanggal"},    {"Sub Total"}, {"Diskon"},
                                        {"Harga Beli"}, {"Total Jual"}, {"Margin"}};
    EXPECT_EQ(sheet.rows().at(4), headings);
    // Rows count from 0 and the headings are in row 4, so five frozen rows keep the headings and
    // all that is above them in view. The three records then fill rows 5 to 7, eight rows in all.
    EXPECT_EQ(sheet.frozenRows(), 5);
    ASSERT_EQ(sheet.rows().size(), 5u + 3u);
    // 2023-07-04 is day 45111 of the spreadsheet calendar.
    const std::vector<Cell> second = {{"ANI"},          {"45111", true},   {"1250000", true}, {"5000", true},
                                      {"900000", true}, {"1245000", true}, {"345000", true}};
    EXPECT_EQ(sheet.rows().at(6), second);
    // Column 4 holds "Harga Beli", so it must be at least ten characters wide for the heading to
    // fit.
    EXPECT_GE(sheet.columnWidth(4), QString("Harga Beli").size());
    EXPECT_TRUE(opened.filter(".pdf").isEmpty());
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(ReportPageTest, TheDamagedGoodsPageAsksWhichReportToExport)
{
    const Json document = {{"_id", "D1"},
                           {"tanggal", "2023-07-03T08:00:00.000Z"},
                           {"detail_barang", Json::array({{{"barcode", "8991"},
                                                           {"nama_barang", "KOPI"},
                                                           {"qty", 2},
                                                           {"harga_satuan", 1000},
                                                           {"margin", 100}}})}};
    server->on("GET", "/api/v1/reports/take_items", FakeServer::Reply::json(200, Json::array({document})));
    LaporanStocking &report = showPage<LaporanStocking>();
    // This page has no single search; its three reports are printed by their own buttons and
    // exported through the menu.
    EXPECT_FALSE(report.searchButton()->isVisible());
    pickJuly(report);
    // The entries are picked by position, so their order in the menu matters here. The text of
    // entry 1 is checked first, to make sure that the right report is triggered.
    const QList<QAction *> entries = report.exportMenu()->actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[1]->text(), "Ambil Retur");
    const XlsxReading sheet = exportAndRead([&] { entries[1]->trigger(); }, "laporan-ambil-stock-retur");
    EXPECT_EQ(sheet.cell(1, 0).value, "LAPORAN AMBIL BARANG RUSAK");
    EXPECT_EQ(sheet.cell(4, 0).value, "No Kirim");
    ASSERT_EQ(sheet.rows().size(), 6u);
    // The time of day is dropped from the date: 3 July is the whole number 45110, one less than 4
    // July in the test above. The barcode consists of digits but stays text, while quantity and
    // prices are numbers.
    const std::vector<XlsxReading::Cell> line = {{"D1"},   {"45110", true}, {"1", true},    {"8991"},
                                                 {"KOPI"}, {"2", true},     {"1000", true}, {"100", true}};
    EXPECT_EQ(sheet.rows().at(5), line);
    EXPECT_EQ(lastQuery("/api/v1/reports/take_items"), "start_date=2023-07-01&end_date=2023-07-31");
}

TEST_F(ReportPageTest, AStockItemWithARealDiscountExportsItAsANumber)
{
    const Json item = {{"kode_barang", "K1"},       {"barcode", "8991"},  {"nama_barang", "SABUN"},
                       {"nama_supplier", "PT ABC"}, {"harga_beli", 1000}, {"last_jual", "JULI"},
                       {"harga_jual", 1500},        {"disc", 12.5},       {"disc_rp", 100},
                       {"stock_toko", 20},          {"stock_return", 1}};
    server->on("GET", "/api/v1/reports/stocks", FakeServer::Reply::json(200, Json::array({item})));
    const Json categories = Json::array({{{"status", true},
                                          {"kode_kategori", "SUB01"},
                                          {"nama_kategori", "SABUN"},
                                          {"sub_kategori", Json::array()}}});
    server->on("GET", "/api/v1/category/all-category", FakeServer::Reply::json(200, categories));
    PersediaanScreen &report = showPage<PersediaanScreen>();
    // The page refuses to search without a sub-category, so one has to be chosen even though this
    // test is about the discount.
    choose(report.subKategori(), KategoriModel::fromJson(categories[0]).toString());

    // The document formats for reading, with 1,000 and 12.5%, while the workbook below keeps the
    // plain number. "JULI" is no date and is printed as it came.
    expectLines(searchAndRead(report, "persediaan-barang"),
                {"K1 8991 SABUN PT ABC 1,000 JULI 1,500 12.5% 100 20 1"});
    const XlsxReading sheet = exportAndRead([&] { report.exportButton()->click(); }, "persediaan-barang");
    EXPECT_EQ(sheet.cell(2, 0).value, "Tanggal : " + Helper::getToday());
    // Row 5 is the first record below the headings. Counting the printed line from 0, K1 is column
    // 0, "JULI" column 5 and the discount column 7.
    EXPECT_EQ(sheet.cell(5, 7), (XlsxReading::Cell{"12.5", true}));
}

// "Last Jual" is a date column: an item never sold leaves its cell empty rather than "-".
TEST_F(ReportPageTest, AnItemNeverSoldLeavesItsDateCellEmpty)
{
    const auto item = [](const char *code, const char *lastSale) {
        return Json{{"kode_barang", code},       {"barcode", "8991"},  {"nama_barang", "SABUN"},
                    {"nama_supplier", "PT ABC"}, {"harga_beli", 1000}, {"last_jual", lastSale},
                    {"harga_jual", 1500},        {"disc", 0},          {"disc_rp", 0},
                    {"stock_toko", 20},          {"stock_return", 1}};
    };
    // One item with a real date and one with "-" stand side by side, so the same column is checked
    // in both states: a number in row 5 and an empty text cell in row 6.
    server->on("GET", "/api/v1/reports/stocks",
               FakeServer::Reply::json(200, Json::array({item("K1", "2026-12-01"), item("K2", "-")})));
    const Json categories = Json::array({{{"status", true},
                                          {"kode_kategori", "SUB01"},
                                          {"nama_kategori", "SABUN"},
                                          {"sub_kategori", Json::array()}}});
    server->on("GET", "/api/v1/category/all-category", FakeServer::Reply::json(200, categories));
    PersediaanScreen &report = showPage<PersediaanScreen>();
    choose(report.subKategori(), KategoriModel::fromJson(categories[0]).toString());
    const XlsxReading sheet = exportAndRead([&] { report.exportButton()->click(); }, "persediaan-barang");
    EXPECT_EQ(sheet.cell(5, 0).value, "K1");
    EXPECT_TRUE(sheet.cell(5, 5).number);
    EXPECT_EQ(sheet.cell(6, 0).value, "K2");
    EXPECT_EQ(sheet.cell(6, 5), (XlsxReading::Cell{"", false}));
}

TEST_F(ReportPageTest, AWorkbookThatCannotBeSavedIsToldLikeADocument)
{
    // The subfolder is not created by this test, so writing the file there has to fail. The folder
    // is swapped before the button is pressed, because saving happens only then.
    Platform::setDocumentsFolder(std::make_unique<platformfakes::FolderAt>(folder.path() + "/hilang"));
    PenjualanKasirScreen &report = showPage<PenjualanKasirScreen>();
    pickJuly(report);
    report.exportButton()->click();
    // The toast names the file with its ending, which tells a failed workbook from a failed PDF of
    // the same report.
    EXPECT_TRUE(waitFor([] { return toasts().contains("Gagal Menyimpan Dokumen penjualan-kasir.xlsx"); }));
    EXPECT_TRUE(opened.isEmpty());
    // A failed save must also end the loading state, or the overlay would block the page.
    EXPECT_FALSE(loading());
}

// Every report entry of the menu opens a report page with a key of its own.
TEST_F(ReportPageTest, EveryReportSlotOpensAReportPage)
{
    QStringList keys;
    // Both ends are included, so the slots from penjualanFaktur to laporanStock must stay one
    // unbroken run of report pages. Another kind of page placed between them fails the cast below.
    for (int slot = slotIndex(PageSlot::penjualanFaktur); slot <= slotIndex(PageSlot::laporanStock); ++slot) {
        SCOPED_TRACE(slot);
        // The pointer owns the page and deletes it at the end of each pass, possibly while its
        // opening requests are still under way.
        std::unique_ptr<QWidget> created(createSlotPage(slot));
        EXPECT_NE(dynamic_cast<ReportPage *>(created.get()), nullptr);
        const QString key = slotShortcut(slot).toString();
        EXPECT_FALSE(key.isEmpty());
        EXPECT_FALSE(keys.contains(key)) << key.toStdString();
        keys << key;
    }
    // Waits for the requests begun by the deleted pages, so that the shared loading flag is down
    // again when the test ends.
    EXPECT_TRUE(waitFor([] { return !loading(); }));
}

} // namespace
