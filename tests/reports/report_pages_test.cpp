#include "../items/item_samples.h"
#include "../items/platform_fakes.h"
#include "support/app_fixture.h"
#include "support/pdf_reading.h"

#include "pages/laporan/penjualan_barang_screen.h"
#include "pages/laporan/penjualan_faktur_screen.h"
#include "pages/laporan/penjualan_kasir_screen.h"
#include "provider/providers.h"
#include "provider/utility_provider.h"
#include "widgets/custom_button.h"
#include "widgets/date_range_picker.h"
#include "widgets/dropdown_menu.h"

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using Json = nlohmann::ordered_json;

namespace
{

class ReportPageTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        storeSession();
        Platform::setDocumentsFolder(std::make_unique<platformfakes::FolderAt>(folder.path()));
        Platform::setFileOpener(std::make_unique<platformfakes::RecordingOpener>(&opened, true));
        server->onEvery("GET", FakeServer::Reply::json(200, Json::array()));
    }
    void TearDown() override
    {
        page.reset();
        AppFixture::TearDown();
    }

    template <class Page> Page &showPage()
    {
        auto *created = new Page;
        page.reset(created);
        created->resize(1200, 700);
        created->show();
        EXPECT_TRUE(waitFor([] { return !loading(); }));
        return *created;
    }

    static bool loading() { return Providers::get<UtilityProvider>().isLoading(); }

    static void pickJuly(ReportPage &report)
    {
        report.rangePicker()->pick(QDate(2023, 7, 1));
        report.rangePicker()->pick(QDate(2023, 7, 31));
    }

    // Clicks "Cari Laporan" and waits until the document has been opened.
    QStringList searchAndRead(ReportPage &report, const QString &name)
    {
        const qsizetype before = opened.size();
        report.searchButton()->click();
        EXPECT_TRUE(waitFor([&] { return opened.size() > before; }));
        QFile file(folder.path() + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return PdfReading(file.readAll()).allLines();
    }

    static void choose(DropdownBase *dropdown, const QString &text)
    {
        DropdownMenu *menu = nullptr;
        ASSERT_TRUE(waitFor([&] {
            if (!dropdown->openedMenu()) dropdown->openMenu();
            menu = dropdown->openedMenu();
            return menu && !menu->showsLoading() && menu->visibleTexts().contains(text);
        })) << text.toStdString();
        const int row = int(menu->visibleTexts().indexOf(text));
        QTest::mouseClick(menu->list()->viewport(), Qt::LeftButton, {},
                          menu->list()->visualRect(menu->list()->model()->index(row, 0)).center());
        EXPECT_EQ(dropdown->shownText(), text);
    }

    std::string lastQuery(const std::string &path) const
    {
        const auto sent = server->requestsTo("GET", path);
        return sent.empty() ? std::string("(none)") : sent.back().query;
    }

    // Each text on one line of the document (the header's two halves may share a line).
    static void expectLines(const QStringList &lines, const QStringList &expected)
    {
        const QString all = lines.join('|');
        for (const QString &text : expected)
            EXPECT_TRUE(all.contains(text))
                << text.toStdString() << "\n in: " << lines.join('\n').toStdString();
    }

    QTemporaryDir folder;
    QStringList opened;
    std::unique_ptr<ReportPage> page;
};

TEST_F(ReportPageTest, SearchingNeedsBothDaysOfTheRange)
{
    const QString message = "Mohon pilih range tanggal terlebih dahulu";
    const std::vector<std::vector<QDate>> cases = {
        {}, {QDate(2023, 7, 1)}, {QDate(2023, 7, 1), QDate(2023, 7, 5), QDate(2023, 7, 9)}};
    for (const std::vector<QDate> &picked : cases) {
        PenjualanKasirScreen &report = showPage<PenjualanKasirScreen>();
        for (const QDate &day : picked)
            report.rangePicker()->pick(day);
        const qsizetype before = toasts().count(message);
        report.searchButton()->click();
        EXPECT_TRUE(waitFor([&] { return toasts().count(message) > before; }));
    }
    QApplication::processEvents();
    EXPECT_TRUE(server->requestsTo("GET", "/api/v1/reports/sales/pendapatan-kasir").empty());
    EXPECT_TRUE(opened.isEmpty());
}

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
    const std::vector<Case> cases = {
        {FilterType::All, "end_date=2023-07-31&start_date=2023-07-01&start_faktur&end_faktur"},
        {FilterType::SingleFaktur, "end_date=2023-07-31&start_date=2023-07-01&start_faktur=F1&end_faktur"},
        {FilterType::RangeFaktur, "end_date=2023-07-31&start_date=2023-07-01&start_faktur=F2&end_faktur=F3"},
        {FilterType::All, "end_date=2023-07-31&start_date=2023-07-01&start_faktur&end_faktur"},
    };
    for (const Case &c : cases) {
        report.radio(c.radio)->click();
        EXPECT_EQ(report.nomorFaktur()->isEnabled(), c.radio == FilterType::SingleFaktur);
        EXPECT_EQ(report.mulaiDari()->isEnabled(), c.radio == FilterType::RangeFaktur);
        searchAndRead(report, "faktur-penjualan");
        EXPECT_EQ(lastQuery("/api/v1/reports/sales"), c.query);
    }
    EXPECT_EQ(server->requestsTo("GET", "/api/v1/sales/faktur-only").size(), 1u);
}

// Each page sends its request, keeps going on an empty answer and prints its document.
TEST_F(ReportPageTest, EachPageSendsItsRequestAndPrintsItsDocument)
{
    struct Case {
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
    EXPECT_TRUE(toasts().isEmpty());
}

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
    server->on("GET", "/api/v1/category/all-category", FakeServer::Reply::json(200, categories));
    const std::string path = "/api/v1/reports/sales/item";

    PenjualanBarangScreen &report = showPage<PenjualanBarangScreen>();
    pickJuly(report);
    searchAndRead(report, "barang-penjualan-detail");
    EXPECT_EQ(lastQuery(path),
              "start_date=2023-07-01&end_date=2023-07-31&barcode=ALL&kode_kategori=ALL&type=DETAIL");

    choose(report.barang(), BarangModel::fromJson(soap).toString());
    searchAndRead(report, "barang-penjualan-detail");
    EXPECT_EQ(lastQuery(path),
              "start_date=2023-07-01&end_date=2023-07-31&barcode=89910000001&kode_kategori=ALL&type=DETAIL");

    const DropdownBase *before = report.barang();
    choose(report.subKategori(), KategoriModel::fromJson(categories[1]).toString());
    ASSERT_TRUE(waitFor([&] { return report.barang() != before; }));
    EXPECT_FALSE(report.barang()->selectedItem());
    choose(report.barang(), BarangModel::fromJson(tea).toString());
    report.barang()->openMenu();
    ASSERT_TRUE(report.barang()->openedMenu());
    EXPECT_EQ(report.barang()->openedMenu()->list()->model()->rowCount(), 1);
    report.barang()->openedMenu()->close();
    searchAndRead(report, "barang-penjualan-detail");
    EXPECT_EQ(
        lastQuery(path),
        "start_date=2023-07-01&end_date=2023-07-31&barcode=89910000002&kode_kategori=SUB02&type=DETAIL");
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
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        ReportPage &report = c.open();
        FakeServer::Reply hanging = FakeServer::Reply::json(200, Json::array());
        hanging.hang = true;
        server->on("GET", c.path, hanging);
        pickJuly(report);
        report.searchButton()->click();
        ASSERT_TRUE(waitFor([] { return loading(); }));
        ASSERT_TRUE(waitFor([&] { return !server->requestsTo("GET", c.path).empty(); }));
        page.reset();
        server->releaseHanging();
        EXPECT_TRUE(waitFor([] { return !loading(); }));
        QApplication::processEvents();
        EXPECT_TRUE(toasts().isEmpty());
        EXPECT_TRUE(opened.isEmpty());
        server->on("GET", c.path, FakeServer::Reply::json(200, Json::array()));
    }
}

} // namespace
