/*
 * Books two deliveries through the transaction page and follows the offer to print labels for what
 * was booked. The second one goes on through the label dialog, its preview and the PDF it writes,
 * whose text is read back to check that the booked quantities became that many labels.
 */
#include "transaksi_fixture.h"

#include "support/pdf_reading.h"

#include "domain/label/label_document.h"
#include "pages/master/label_print_dialog.h"
#include "pages/master/label_sheet_preview.h"
#include "widgets/custom_button.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

namespace
{

class TransaksiLabelsTest : public TransaksiFixture
{
};

TEST_F(TransaksiLabelsTest, ABookedDeliveryOffersItsQuantitiesAsLabelsOtherKindsDoNot)
{
    showPage();
    // Kind 0 comes last because the rest of the test needs its offer still on the page.
    for (const int index : {1, 0}) {
        SCOPED_TRACE(index);
        chooseKind(index);
        EXPECT_FALSE(page->printLabelsButton()->isVisible());
        addLine("8991001", "2");
        addLine("8991002", "3");
        page->saveButton()->click();
        ASSERT_TRUE(waitForToast("Tambah Stock Barang Berhasil"));
        ASSERT_TRUE(waitFor([&] { return !page->bookedLabel()->text().isEmpty() && !loading(); }));
        EXPECT_EQ(page->printLabelsButton()->isVisible(), index == 0);
        // Only kind 1 goes back, since the next kind is chosen from the selector; doing so after
        // kind 0 would drop the offer.
        if (index) page->backButton()->click();
    }

    page->printLabelsButton()->click();
    LabelPrintDialog *dialog = openDialog<LabelPrintDialog>();
    ASSERT_TRUE(dialog);
    dialog->layoutBox()->setCurrentIndex(0);
    // Quantities 2 and 3 give 2 + 3 = 5 labels, which fit on one sheet.
    EXPECT_EQ(dialog->summaryLabel()->text(), "2 barang, 5 label, 1 lembar");
    EXPECT_EQ(dialog->preview()->shownLabels(), 5);
    dialog->printButton()->click();
    const QString path = documents.filePath(LabelDocument::fileName);
    ASSERT_TRUE(waitFor([&] { return opened.contains(path); }, 15000));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = PdfReading(file.readAll()).allLines();
    // Three labels in a row: two of the first item and one of the second, then two more.
    EXPECT_EQ(lines.count("SABUN MANDI SABUN MANDI SIKAT GIGI"), 1) << lines.join('|').toStdString();
    EXPECT_EQ(lines.count("SIKAT GIGI SIKAT GIGI"), 1) << lines.join('|').toStdString();

    // Leaving the kind forgets the offer.
    page->backButton()->click();
    EXPECT_FALSE(page->printLabelsButton()->isVisible());
}

} // namespace
