// Report pages as a user has them: opened in the main window by their key, the period picked and
// the report run by keyboard, and a long layout cancelled.
#include "items/platform_fakes.h"
#include "support/app_fixture.h"
#include "support/fixed_clock.h"

#include "app/main_window.h"
#include "app/my_app.h"
#include "core/navigator_service.h"
#include "pages/base_screen.h"
#include "pages/laporan/margin_per_faktur_screen.h"
#include "pages/laporan/penjualan_faktur_screen.h"
#include "platform/platform.h"
#include "provider/providers.h"
#include "provider/utility_provider.h"
#include "widgets/custom_button.h"
#include "widgets/date_range_picker.h"
#include "widgets/loading_overlay.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

using Json = nlohmann::ordered_json;

namespace
{

class ReportWindowTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Platform::setClock(std::make_unique<FixedClock>(QDateTime(QDate(2023, 7, 20), QTime(12, 0))));
        storeSession();
        Platform::setDocumentsFolder(std::make_unique<platformfakes::FolderAt>(folder.path()));
        Platform::setFileOpener(std::make_unique<platformfakes::RecordingOpener>(&opened, true));
        server->onEvery("GET", FakeServer::Reply::json(200, Json::array()));
        ASSERT_TRUE(restartInActiveWindow());
        ASSERT_TRUE(waitFor([] { return !loading(); }));
    }

    static bool loading() { return Providers::get<UtilityProvider>().isLoading(); }

    // The report page the main window shows.
    template <class Page> static Page *shownPage()
    {
        auto *home = qobject_cast<BaseScreen *>(NavigatorService::navigatorKey().currentPage());
        return home ? qobject_cast<Page *>(home->currentPage()) : nullptr;
    }

    // Alt and the report's digit, as a user presses them.
    template <class Page> Page &openByKey(Qt::Key digit)
    {
        QTest::keyClick(static_cast<QWidget *>(nullptr), digit, Qt::AltModifier);
        EXPECT_TRUE(waitFor([] { return shownPage<Page>() && !loading(); }));
        return *shownPage<Page>();
    }

    // The overlay that is up, if any.
    LoadingOverlay *overlay() const
    {
        for (LoadingOverlay *shown : window().findChildren<LoadingOverlay *>())
            if (shown->isVisible()) return shown;
        return nullptr;
    }

    QTemporaryDir folder;
    QStringList opened;
};

TEST_F(ReportWindowTest, APeriodPickedByKeysRunsTheReport)
{
    PenjualanFakturScreen &report = openByKey<PenjualanFakturScreen>(Qt::Key_1);
    auto *days = report.rangePicker()->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_TRUE(days);
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == days; }));

    // From today, the 20th: back three days and Enter, right twice and Enter.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(report.rangePicker()->selection(),
              (DateRangeSelection{QDate(2023, 7, 17), QDate(2023, 7, 19)}));

    // Tab to "Cari Laporan" and Enter.
    for (int i = 0; i < 40 && QApplication::focusWidget() != report.searchButton(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), report.searchButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened.last(), folder.path() + QStringLiteral("/faktur-penjualan.pdf"));
    const auto sent = server->requestsTo("GET", "/api/v1/reports/sales");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back().query, "end_date=2023-07-19&start_date=2023-07-17&start_faktur&end_faktur");
}

// A year of invoices: the layout tells its pages and "Batal" stops it; no file is written and
// the page works again at once.
// A year of invoices of three lines each, as the margin-per-invoice report answers them.
Json yearOfInvoices()
{
    Json invoices = Json::array();
    for (int i = 0; i < 6000; ++i) {
        Json lines = Json::array();
        for (int l = 0; l < 3; ++l)
            lines.push_back({{"barcode", "899"},
                             {"kode_barang", "BRG" + std::to_string(l)},
                             {"nama_barang", "BARANG NOMOR " + std::to_string(i)},
                             {"qty", 2},
                             {"harga_beli", 1000},
                             {"modal", 2000},
                             {"harga_jual", 3000},
                             {"margin", 1000}});
        invoices.push_back({{"no_transaksi", "FJ20230701-" + std::to_string(10000 + i)},
                            {"tanggal", "2023-07-01"},
                            {"discount", 0},
                            {"margin_disc", 0},
                            {"detail_barang", lines}});
    }
    return invoices;
}

const std::string marginPath = "/api/v1/reports/sales/margin-per-faktur";

TEST_F(ReportWindowTest, CancellingDuringTheLayoutKeepsNoFileAndLeavesThePageUsable)
{
    const std::string &path = marginPath;
    server->on("GET", path, FakeServer::Reply::json(200, yearOfInvoices()));
    MarginPerFakturScreen &report = openByKey<MarginPerFakturScreen>(Qt::Key_5);
    report.rangePicker()->choose(QDate(2023, 1, 1), QDate(2023, 7, 20));
    report.searchButton()->click();

    // "Menyusun halaman 120 dari 5.715": the page laid out of all the document's pages (on a very
    // busy machine the writing may still be ahead of the count, which tells the total).
    const QRegularExpression told(QStringLiteral("^Menyusun halaman [0-9.]+( dari [0-9.]+|…)$"));
    ASSERT_TRUE(waitFor([&] { return overlay() && told.match(overlay()->status()).hasMatch(); }, 60000));
    overlay()->cancelButton()->click();
    EXPECT_FALSE(loading());
    EXPECT_FALSE(overlay());

    // The worker stops at its next page; nothing is written, opened or told.
    ASSERT_TRUE(waitFor([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 30000));
    QApplication::processEvents();
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("/margin-per-faktur.pdf")));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(toasts().isEmpty());

    server->on("GET", path, FakeServer::Reply::json(200, Json::array()));
    report.searchButton()->click();
    ASSERT_TRUE(waitFor([&] { return !opened.isEmpty(); }));
    EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("/margin-per-faktur.pdf")));
    EXPECT_EQ(server->requestsTo("GET", path).size(), 2u);
}

// "Batal" while the server has not answered, and while the workbook is written: the overlay goes at
// once, nothing is written, opened or told, and the next run works while the first request still
// hangs on the server.
TEST_F(ReportWindowTest, CancellingTheFetchOrTheExportKeepsNothingAndTellsNothing)
{
    MarginPerFakturScreen &report = openByKey<MarginPerFakturScreen>(Qt::Key_5);
    report.rangePicker()->choose(QDate(2023, 1, 1), QDate(2023, 7, 20));
    const struct {
        const char *stage;
        QString status;
        CustomButton *button;
        QString file;
    } cases[] = {
        {"fetch", QStringLiteral("Mengambil data…"), report.searchButton(),
         QStringLiteral("margin-per-faktur.pdf")},
        {"export", QStringLiteral("Menulis Excel…"), report.exportButton(),
         QStringLiteral("margin-per-faktur.xlsx")},
    };
    for (const auto &stage : cases) {
        SCOPED_TRACE(stage.stage);
        FakeServer::Reply answer = FakeServer::Reply::json(200, yearOfInvoices());
        answer.hang = stage.status == QStringLiteral("Mengambil data…");
        server->on("GET", marginPath, answer);
        stage.button->click();
        ASSERT_TRUE(waitFor([&] { return overlay() && overlay()->status() == stage.status; }, 30000));
        overlay()->cancelButton()->click();
        EXPECT_FALSE(loading());
        ASSERT_TRUE(waitFor([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 30000));
        QApplication::processEvents();
        EXPECT_FALSE(QFile::exists(folder.path() + QLatin1Char('/') + stage.file));
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(toasts().isEmpty());

        server->on("GET", marginPath, FakeServer::Reply::json(200, Json::array()));
        stage.button->click();
        ASSERT_TRUE(waitFor([&] { return !opened.isEmpty(); }));
        EXPECT_EQ(opened.takeLast(), folder.path() + QLatin1Char('/') + stage.file);
    }
    server->releaseHanging();
}

} // namespace
