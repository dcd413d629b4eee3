/*
 * Runs the promotion report screen against a fake server and checks both the query it sends and
 * the text of the PDF it prints. The set-up answers the promotion list with two samples, and each
 * test adds its own reply for the report before showing the page. A search then picks July, clicks
 * the search button and reads the printed lines back. showPage() has to come before
 * searchAndRead(), which works on the fixture's current page.
 */
#include "promo_samples.h"
#include "support/report_page_fixture.h"

#include "pages/laporan/report_promo_screen.h"
#include "pages/page_slots.h"
#include "provider/providers.h"
#include "provider/utility_provider.h"
#include "widgets/custom_button.h"
#include "widgets/date_range_picker.h"
#include "widgets/dropdown_menu.h"

#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

using Json = nlohmann::ordered_json;
using Reply = FakeServer::Reply;

namespace
{

class ReportPromoScreenTest : public ReportPageFixture<ReportPromoScreen>
{
protected:
    void SetUp() override
    {
        ReportPageFixture::SetUp();
        server->on("GET", "/api/v1/promos",
                   Reply::json(200, Json::array({promosamples::giftPromo(), promosamples::percentPromo()})));
    }

    ReportPromoScreen &showPage()
    {
        auto *created = qobject_cast<ReportPromoScreen *>(createSlotPage(21));
        EXPECT_TRUE(created);
        return show(created);
    }

    QStringList searchAndRead()
    {
        pickJuly(*page);
        return pressAndRead([&] { page->searchButton()->click(); }, QStringLiteral("penjualan-promo"));
    }

    // The newest request counts, so a test can search twice and check each query in turn. If
    // nothing was sent, "(none)" makes the comparison fail readably, where back() on an empty list
    // would be undefined.
    std::string lastQuery() const
    {
        const auto sent = server->requestsTo("GET", "/api/v1/reports/promos");
        return sent.empty() ? std::string("(none)") : sent.back().query;
    }
};

// The headings as poppler reads them: "No Promo" and "No Faktur" wrap between their words over
// code columns as wide as their codes, and the one-line headings sit on the middle line.
const QString kHeadings = QStringLiteral("No No|Promo Hadiah Barcode Nama Qty|Promo Faktur");

TEST_F(ReportPromoScreenTest, SendsTheChosenPromotionOrADashAndPrintsTheUses)
{
    const Json use = {{"kode_promo", "PR00002"},
                      {"no_transaksi", "FJ0001"},
                      {"deskripsi", "DISKON 10 PERSEN"},
                      {"hadiah", "POTONGAN 10%"},
                      {"barcode", "00127"},
                      {"nama_barang", "SIKAT GIGI"},
                      {"quantity", 3}};
    server->on("GET", "/api/v1/reports/promos", Reply::json(200, Json::array({use})));
    ReportPromoScreen &report = showPage();

    QStringList lines = searchAndRead();
    EXPECT_EQ(lastQuery(), "start_date=2023-07-01&end_date=2023-07-31&kode_promo=-");
    const QString all = lines.join('|');
    // The lines are joined with '|', so a text without that sign must stand within one printed
    // line, while kHeadings spans three lines in a row. The barcode 00127 must keep its leading
    // zeros.
    for (const QString &expected :
         QStringList{"LAPORAN PENJUALAN PROMO", "Tanggal : 01-07-2023 s/d 31-07-2023", kHeadings,
                     "PR00002 FJ0001 DISKON 10 PERSEN POTONGAN 10% 00127 SIKAT GIGI 3"})
        EXPECT_TRUE(all.contains(expected)) << expected.toStdString() << "\n in: " << all.toStdString();

    DropdownMenu *menu = nullptr;
    // The menu may be closed or still loading on an early try. Each try opens it if needed and
    // fetches the pointer anew, until both promotions are listed.
    ASSERT_TRUE(waitFor([&] {
        if (!report.kodePromo()->openedMenu()) report.kodePromo()->openMenu();
        menu = report.kodePromo()->openedMenu();
        return menu && !menu->showsLoading() && menu->visibleTexts().size() == 2;
    }));
    EXPECT_EQ(menu->visibleTexts(), (QStringList{"PR00001 | BELI 2 GRATIS 1", "PR00002 | DISKON 10 PERSEN"}));
    QTest::mouseClick(menu->list()->viewport(), Qt::LeftButton, {},
                      menu->list()->visualRect(menu->list()->model()->index(1, 0)).center());
    searchAndRead();
    EXPECT_EQ(lastQuery(), "start_date=2023-07-01&end_date=2023-07-31&kode_promo=PR00002");
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(ReportPromoScreenTest, AnEmptyPeriodPrintsTheHeaderRowOnly)
{
    server->on("GET", "/api/v1/reports/promos", Reply::json(200, Json::array()));
    showPage();
    const QStringList lines = searchAndRead();
    EXPECT_TRUE(lines.join('|').contains(kHeadings)) << lines.join('|').toStdString();
    // Both sample promotions have codes starting with PR0000, so this prefix would betray a row of
    // either.
    EXPECT_FALSE(lines.join('|').contains("PR0000"));
}

} // namespace
