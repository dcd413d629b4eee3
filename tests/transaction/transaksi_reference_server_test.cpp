// The transaction page in the main window against the reference server: a real database behind
// real HTTP, where another PC can book between the preview of a number and this PC's booking.
#ifdef BACKOFFICE_WITH_SERVER

#include "transaction/transaksi_fixture.h"

#include "support/demo_server.h"

#include <QLabel>
#include <filesystem>
#include <httplib.h>
#include <random>
#include <thread>

namespace
{

// Runs the page and a second, direct HTTP client against one demo server, so both draw numbers
// from the same database.
class TransaksiReferenceServerTest : public TransaksiFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first; the session is stored last because its token exists only
        // once the server has started.
        TransaksiFixture::SetUp();
        m_demo = std::make_unique<DemoServer>("transaksi",
                                              bo::DemoSize{.items = 40, .suppliers = 4, .salesLines = 200});
        const std::string token = m_demo->start();
        ASSERT_FALSE(token.empty());
        storeSession(QString::fromStdString(token));
    }

    void TearDown() override
    {
        // Reverse order of SetUp: the fixture closes its window while the server is still there to
        // answer, and only then is the server destroyed.
        TransaksiFixture::TearDown();
        m_demo.reset();
    }

    // Another PC books one unit of the item: it answers the number it took.
    std::string bookElsewhere(const QString &barcode)
    {
        // The innermost braces make one object inside an array, so the booking has a single line
        // with quantity 1.
        const nlohmann::json body{{"detail_barang",
                                   {{{"barcode", barcode.toStdString()},
                                     {"qty", 1},
                                     {"harga_jual", 0},
                                     {"kode_satuan", "PCS"},
                                     {"kondisi", "-"},
                                     {"jumlah", 0},
                                     {"no_ext", ""},
                                     {"alasan", nullptr},
                                     {"kode_supplier", nullptr},
                                     {"type_tindakan", nullptr}}}}};
        // The call blocks until the server has answered, so the booking is complete when this
        // method returns. It bypasses the page, which learns nothing of it.
        const auto answer = httplib::Client("127.0.0.1", m_demo->port())
                                .Post("/api/v1/add_items", {{"Authorization", "Bearer " + m_demo->token()}},
                                      body.dump(), "application/json");
        EXPECT_TRUE(answer);
        // EXPECT_TRUE does not stop the method, so this return keeps the failed result from being
        // dereferenced. The empty string then fails the caller's comparison too.
        if (!answer) return {};
        EXPECT_EQ(answer->status, 201) << answer->body;
        return nlohmann::json::parse(answer->body).at("message").get<std::string>();
    }

    // Reads the number from the row with the highest id, so it must be called after the page's own
    // booking and before any further one.
    std::string lastBookedNumber()
    {
        bo::Row row;
        m_demo->server().database().session()->queryOne(
            "SELECT no_faktur FROM movements ORDER BY id DESC LIMIT 1", {}, row);
        return row.s(0);
    }

    std::unique_ptr<DemoServer> m_demo;
};

TEST_F(TransaksiReferenceServerTest, TheReceiptCarriesTheBookedNumberWhenAnotherPcBookedInBetween)
{
    openByKeyboard();
    QString barcode;
    // The demo data decides the barcodes, so the test takes the last item that has one instead of
    // assuming a fixed value.
    for (const BarangModel &known : items().list())
        if (!known.barcode.isEmpty()) barcode = known.barcode;
    ASSERT_FALSE(barcode.isEmpty());

    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_1);
    ASSERT_TRUE(waitFor([&] { return focused() == page->scanField()->lineEdit() && !loading(); }));
    // Kept as a copy because the page replaces its number after booking, and the later checks
    // compare against this first one.
    const QString previewed = transactions().invoice();
    ASSERT_FALSE(previewed.isEmpty());
    EXPECT_EQ(page->invoiceLabel()->text(), "No Transaksi : " + previewed);
    scanBurst(barcode);
    ASSERT_TRUE(waitFor([&] { return focused() == page->qtyField()->lineEdit(); }));
    QTest::keyClicks(focused(), "2");
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_EQ(cart(), QStringList{barcode + "x2"});

    // The other PC previewed the same number and books first: it gets it.
    EXPECT_EQ(bookElsewhere(barcode), previewed.toStdString());

    QTest::keyClick(focused(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitForToast("Tambah Stock Barang Berhasil"));
    // The toast alone does not show that the receipt is ready; its lines are read only after it
    // has been opened.
    ASSERT_TRUE(waitFor([&] { return opened.size() == 1; }));
    // The database tells which number was really booked; the receipt and the page's label are both
    // held against it.
    const QString booked = QString::fromStdString(lastBookedNumber());
    EXPECT_NE(booked, previewed);
    const QStringList receipt = receiptLines();
    // Stops here if the receipt is too short, before index 1 is read.
    ASSERT_GT(receipt.size(), 2);
    EXPECT_EQ(receipt[1], "NOMOR : " + booked);
    EXPECT_EQ(page->bookedLabel()->text(), "Tersimpan : " + booked);

    // The page fetched the next number, after the booked one.
    waitForNextNumber();
    // The new preview must differ from both numbers already used: the other PC's and this page's.
    EXPECT_NE(transactions().invoice(), booked);
    EXPECT_NE(transactions().invoice(), previewed);
    EXPECT_EQ(page->invoiceLabel()->text(), "No Transaksi : " + transactions().invoice());
}

} // namespace

#endif
