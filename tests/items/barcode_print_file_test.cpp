/*
 * Checks that printing a barcode writes one small text file into the documents folder and hands
 * its path to the platform's file opener. The fixture swaps both platform services for fakes, so
 * the file lands in a temporary folder and the paths to be opened are merely recorded. The tests
 * then compare the file's bytes, the recorded paths and the toasts.
 */
#include "support/app_fixture.h"

#include "domain/services/barcode_print_file.h"
#include "platform_fakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{

using platformfakes::FolderAt;
using platformfakes::RecordingOpener;

class BarcodePrintFileTest : public AppFixture
{
protected:
    // Openers made one after another append to the same list, so it covers the whole test.
    void useOpener(bool works) { Platform::setFileOpener(std::make_unique<RecordingOpener>(&opened, works)); }
    void SetUp() override
    {
        AppFixture::SetUp();
        Platform::setDocumentsFolder(std::make_unique<FolderAt>(folder.path()));
        useOpener(true);
    }
    static QByteArray contentOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir folder;
    QStringList opened;
};

TEST_F(BarcodePrintFileTest, EachWriteReplacesTheFileWithCodeCommaSupplierThenOpensIt)
{
    const QString path = folder.path() + "/autoprint-barcode.txt";
    EXPECT_EQ(BarcodePrintFile::path(), path);
    EXPECT_TRUE(BarcodePrintFile::print("00125-PANJANG-SEKALI", "SUP01"));
    EXPECT_TRUE(BarcodePrintFile::print("00125", "SUP01"));
    // The first text was longer; a write without truncation would leave its tail after SUP01.
    EXPECT_EQ(contentOf(path), "00125,SUP01");
    EXPECT_TRUE(BarcodePrintFile::print("BÉ1", "SÜP"));
    EXPECT_EQ(contentOf(path), QStringLiteral("BÉ1,SÜP").toUtf8());
    EXPECT_EQ(opened, QStringList({path, path, path}));
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(BarcodePrintFileTest, AFileThatCannotBeWrittenOrOpenedIsReported)
{
    Platform::setDocumentsFolder(std::make_unique<FolderAt>(folder.path() + "/missing/folder"));
    EXPECT_FALSE(BarcodePrintFile::print("00125", "SUP01"));
    EXPECT_TRUE(waitForToast("Gagal Menyimpan File Barcode"));
    EXPECT_TRUE(opened.isEmpty());

    Platform::setDocumentsFolder(std::make_unique<FolderAt>(folder.path()));
    useOpener(false);
    EXPECT_FALSE(BarcodePrintFile::print("00125", "SUP01"));
    EXPECT_TRUE(waitForToast("Gagal Membuka File Barcode"));
    // Only the opening failed here, so the written file stays.
    EXPECT_EQ(contentOf(folder.path() + "/autoprint-barcode.txt"), "00125,SUP01");
}

} // namespace
