#pragma once
// A report page under test: a stored session, documents written to a temporary folder, every
// document the program opens recorded, and the page shown at a fixed size.
#include "items/platform_fakes.h"
#include "support/app_fixture.h"
#include "support/pdf_reading.h"

#include "pages/laporan/report_page.h"
#include "platform/platform.h"
#include "widgets/date_range_picker.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

template <class Page> class ReportPageFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        storeSession();
        Platform::setDocumentsFolder(std::make_unique<platformfakes::FolderAt>(folder.path()));
        Platform::setFileOpener(std::make_unique<platformfakes::RecordingOpener>(&opened, true));
    }
    void TearDown() override
    {
        page.reset();
        AppFixture::TearDown();
    }

    // Takes the page, shows it and answers it.
    template <class Shown> Shown &show(Shown *created)
    {
        page.reset(created);
        created->resize(1200, 700);
        created->show();
        return *created;
    }

    static void pickJuly(ReportPage &report)
    {
        report.rangePicker()->pick(QDate(2023, 7, 1));
        report.rangePicker()->pick(QDate(2023, 7, 31));
    }

    // Runs `press`, waits until a document has been opened and answers the bytes of `fileName`.
    QByteArray pressAndOpen(const std::function<void()> &press, const QString &fileName)
    {
        const qsizetype before = opened.size();
        press();
        EXPECT_TRUE(waitFor([&] { return opened.size() > before; }));
        const QString path = folder.path() + QLatin1Char('/') + fileName;
        EXPECT_EQ(opened.value(opened.size() - 1), path);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
        return file.readAll();
    }

    // Runs `press` and answers the lines of the PDF document `name` once it has been opened.
    QStringList pressAndRead(const std::function<void()> &press, const QString &name)
    {
        return PdfReading(pressAndOpen(press, name + QStringLiteral(".pdf"))).allLines();
    }

    QTemporaryDir folder;
    QStringList opened;
    std::unique_ptr<Page> page;
};
