/*
 * Prints documents through DocumentPrinter into a temporary folder and checks the saved file, the
 * paths handed to the file opener and the toasts. The fixture replaces the platform's documents
 * folder and opener before each test, and single tests swap them again to provoke a failure. The
 * content comes from a builder callback that runs during printing, so it sees the state of that
 * moment.
 */
#include "support/pdf_reading.h"

#include "../items/platform_fakes.h"
#include "support/app_fixture.h"
#include "support/fixed_clock.h"
#include "support/run_task.h"

#include "domain/services/pdf/document_printer.h"
#include "domain/services/pdf/report_frame.h"
#include "domain/services/shared_preferences_service.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <stdexcept>

namespace
{

using platformfakes::FolderAt;
using platformfakes::RecordingOpener;

const QString name = QStringLiteral("laporan-uji");

PdfContent oneLine(const QString &text)
{
    return {TextLine{text, {}, TextAlign::left}};
}

class PdfPrintTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Platform::setDocumentsFolder(std::make_unique<FolderAt>(folder.path()));
        useOpener(true);
    }
    // The opener gets the address of opened, so the paths it records can be read from the fixture;
    // passing false makes opening fail.
    void useOpener(bool works) { Platform::setFileOpener(std::make_unique<RecordingOpener>(&opened, works)); }
    // A missing or unreadable file gives empty bytes.
    QByteArray printed() const
    {
        QFile file(folder.path() + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Runs the print task to its end and returns its result, so the file can be read straight
    // afterwards.
    static bool print(DocumentBuilder build)
    {
        return testsupport::runTask(DocumentPrinter::print(name, false, std::move(build)));
    }

    // Created and removed with the fixture, so each test starts with an empty folder.
    QTemporaryDir folder;
    QStringList opened;
};

TEST_F(PdfPrintTest, PrintingTwiceLeavesOneFileWithTheSecondContentAndOpensIt)
{
    EXPECT_TRUE(print([] { return oneLine(QStringLiteral("CETAKAN PERTAMA")); }));
    EXPECT_TRUE(print([] { return oneLine(QStringLiteral("CETAKAN KEDUA")); }));
    // Hidden files are listed too, so a temporary file left behind by saving would show up here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{name + QStringLiteral(".pdf")});
    EXPECT_EQ(PdfReading(printed()).allLines(), QStringList{QStringLiteral("CETAKAN KEDUA")});
    const QString path = folder.path() + QLatin1Char('/') + name + QStringLiteral(".pdf");
    EXPECT_EQ(opened, QStringList({path, path}));
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(PdfPrintTest, TheReportFrameShowsWhoPrintedItAndWhen)
{
    Platform::setClock(std::make_unique<FixedClock>(QDateTime(QDate(2023, 7, 3), QTime(14, 5, 9))));
    SharedPreferencesService session;
    session.setUserID(QStringLiteral("GUDANG"));
    // The records were fetched under one user; the next user prints them.
    const PdfContent body = oneLine(QStringLiteral("ISI LAPORAN"));
    session.setUserID(QStringLiteral("KASIR7"));
    // The builder runs after the second setUserID, so the frame must show KASIR7 although the body
    // was made under GUDANG.
    EXPECT_TRUE(print([body] {
        return ReportFrame::build(
            {QStringLiteral("LAPORAN UJI"), ReportFrame::period(QDate(2023, 7, 1), QDate(2023, 7, 3))}, body,
            2);
    }));
    const QStringList lines = PdfReading(printed()).allLines();
    const QString all = lines.join(QLatin1Char('|'));
    for (const QString &expected :
         {QStringLiteral("KARSELA 4"), QStringLiteral("PASAR KELOWARNA"), QStringLiteral("TIRAMBANG"),
          QStringLiteral("LAPORAN UJI"), QStringLiteral("Tanggal : 01-07-2023 s/d 03-07-2023")})
        EXPECT_TRUE(all.contains(expected)) << expected.toStdString() << " in " << all.toStdString();
    // Keeps the start index of mid below from becoming negative.
    ASSERT_GE(lines.size(), 4);
    // The clock stands at 14:05:09, which the footer prints on a twelve-hour dial as 02:05:09.
    EXPECT_EQ(lines.mid(lines.size() - 4),
              QStringList({QStringLiteral("ISI LAPORAN"), QStringLiteral("Dibuat Oleh,"),
                           QStringLiteral("KASIR7"), QStringLiteral("Print on : 03-07-2023 : 02:05:09")}));
}

TEST_F(PdfPrintTest, EveryFailureIsReportedAndThePageKeepsItsValues)
{
    // A plain file in the place of a parent folder: no directory can be created beneath it, so
    // saving fails on any platform.
    QFile blocker(folder.path() + QStringLiteral("/bukan-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        const char *what;
        QString folder;
        bool openerWorks;
        bool builderThrows;
        QString toast;
    };
    // The cases break saving, opening and building in turn, and each has its own message.
    const std::vector<Case> cases = {
        {"unwritable folder", blocker.fileName() + QStringLiteral("/dokumen"), true, false,
         QStringLiteral("Gagal Menyimpan Dokumen laporan-uji.pdf")},
        {"no viewer", folder.path(), false, false, QStringLiteral("Gagal Membuka Dokumen laporan-uji.pdf")},
        {"failing builder", folder.path(), true, true,
         QStringLiteral("Gagal Membuat Dokumen laporan-uji.pdf")},
    };
    QLineEdit filter(QStringLiteral("01-07-2023"));
    for (const Case &c : cases) {
        Platform::setDocumentsFolder(std::make_unique<FolderAt>(c.folder));
        useOpener(c.openerWorks);
        const bool throws = c.builderThrows;
        const QLineEdit *field = &filter;
        // An exception from the builder must not leave print; it turns into a false result and a
        // toast.
        EXPECT_FALSE(print([throws, field] {
            if (throws) throw std::runtime_error("no records");
            return oneLine(field->text());
        })) << c.what;
        EXPECT_TRUE(waitForToast(c.toast)) << c.what;
        EXPECT_EQ(filter.text(), QStringLiteral("01-07-2023")) << c.what;
    }
}

TEST_F(PdfPrintTest, TheWindowKeepsTurningWhileALongDocumentIsLaidOut)
{
    TextTable table;
    table.headers = {QStringLiteral("No"), QStringLiteral("Nama")};
    table.flex = {1, 3};
    for (int i = 0; i < 5000; ++i)
        table.rows.push_back({QString::number(i + 1), QStringLiteral("BARANG NOMOR %1").arg(i)});
    int ticks = 0;
    QTimer timer;
    // A zero-interval timer fires whenever the event loop gets a turn, so ticks stays 0 if laying
    // out blocks this thread throughout.
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(0);
    EXPECT_TRUE(print([table] { return PdfContent{table}; }));
    timer.stop();
    EXPECT_GT(ticks, 0);
    const PdfReading pdf(printed());
    EXPECT_GT(pdf.pageCount(), 100);
    // The number column counts from 1 and the name from 0, so the last of the 5000 rows reads 5000
    // and 4999.
    EXPECT_EQ(pdf.lines(pdf.pageCount() - 1).last(), QStringLiteral("5000 BARANG NOMOR 4999"));
}

} // namespace
