// The transaction page in the main window against the reference server: a real database behind
// real HTTP, where another PC can book between the preview of a number and this PC's booking.
#ifdef BACKOFFICE_WITH_SERVER

#include "transaction/transaksi_fixture.h"

#include "backoffice_server.h"
#include "database.h"
#include "demo.h"
#include "platform/server_settings.h"

#include <QLabel>
#include <filesystem>
#include <httplib.h>
#include <random>
#include <thread>

namespace
{

class TransaksiReferenceServerTest : public TransaksiFixture
{
protected:
    void SetUp() override
    {
        TransaksiFixture::SetUp();
        std::random_device random;
        m_dir = std::filesystem::temp_directory_path() / ("bo-transaksi-test-" + std::to_string(random()));
        bo::ServerConfig config;
        config.dataDir = m_dir;
        config.passwordRounds = 1000;
        m_server = std::make_unique<bo::BackofficeServer>(config);
        const bo::DemoResult demo =
            bo::seedDemo(*m_server->database().session(), m_server->config(),
                         bo::DemoSize{.items = 40, .suppliers = 4, .salesLines = 200});
        m_port = m_server->bind("127.0.0.1", 0);
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server->serve(); });
        ServerSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));

        const nlohmann::json login{{"user_id", "admin"}, {"password", demo.logins.at("admin")}};
        const auto answer =
            httplib::Client("127.0.0.1", m_port).Post("/api/auth/login", login.dump(), "application/json");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 201) << answer->body;
        m_token = nlohmann::json::parse(answer->body).at("access_token").get<std::string>();
        storeSession(QString::fromStdString(m_token));
    }

    void TearDown() override
    {
        TransaksiFixture::TearDown();
        m_server->stop();
        m_thread.join();
        m_server.reset();
        std::filesystem::remove_all(m_dir);
    }

    // Another PC books one unit of the item: it answers the number it took.
    std::string bookElsewhere(const QString &barcode)
    {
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
        const auto answer = httplib::Client("127.0.0.1", m_port)
                                .Post("/api/v1/add_items", {{"Authorization", "Bearer " + m_token}},
                                      body.dump(), "application/json");
        EXPECT_TRUE(answer);
        if (!answer) return {};
        EXPECT_EQ(answer->status, 201) << answer->body;
        return nlohmann::json::parse(answer->body).at("message").get<std::string>();
    }

    std::string lastBookedNumber()
    {
        bo::Row row;
        m_server->database().session()->queryOne("SELECT no_faktur FROM movements ORDER BY id DESC LIMIT 1",
                                                 {}, row);
        return row.s(0);
    }

    std::filesystem::path m_dir;
    std::unique_ptr<bo::BackofficeServer> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::string m_token;
};

TEST_F(TransaksiReferenceServerTest, TheReceiptCarriesTheBookedNumberWhenAnotherPcBookedInBetween)
{
    openByKeyboard();
    QString barcode;
    for (const BarangModel &known : items().list())
        if (!known.barcode.isEmpty()) barcode = known.barcode;
    ASSERT_FALSE(barcode.isEmpty());

    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_1);
    ASSERT_TRUE(waitFor([&] { return focused() == page->scanField()->lineEdit() && !loading(); }));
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
    ASSERT_TRUE(waitFor([&] { return opened.size() == 1; }));
    const QString booked = QString::fromStdString(lastBookedNumber());
    EXPECT_NE(booked, previewed);
    const QStringList receipt = receiptLines();
    ASSERT_GT(receipt.size(), 2);
    EXPECT_EQ(receipt[1], "NOMOR : " + booked);
    EXPECT_EQ(page->bookedLabel()->text(), "Tersimpan : " + booked);

    // The page fetched the next number, after the booked one.
    waitForNextNumber();
    EXPECT_NE(transactions().invoice(), booked);
    EXPECT_NE(transactions().invoice(), previewed);
    EXPECT_EQ(page->invoiceLabel()->text(), "No Transaksi : " + transactions().invoice());
}

} // namespace

#endif
