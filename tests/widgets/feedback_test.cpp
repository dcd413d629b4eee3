/*
 * Drives the sheets, loading overlay, delete dialog, search field, buttons and empty state with
 * simulated mouse and key events, and checks what the user sees or gets back. The sheet tests
 * start a coroutine that stays suspended while its sheet is open, act on the sheet, then poll with
 * qWaitFor, which spins the event loop so that animations and the resumed coroutine can run. In
 * those tests an optional without a value means the sheet has not answered yet, while one holding
 * "" means it was dismissed without an answer. Looks are checked by grabbing a widget into an
 * image and comparing pixels.
 */
#include "kit_fixture.h"

#include "support/run_task.h"
#include "utility/constant.h"
#include "widgets/custom_button.h"
#include "widgets/delete_button.h"
#include "widgets/empty_state_widget.h"
#include "widgets/loading_overlay.h"
#include "widgets/lottie_widget.h"
#include "widgets/search_field.h"
#include "widgets/show_delete_confirmation.h"
#include "widgets/side_sheet.h"
#include "widgets/side_sheet_overlay.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

namespace
{

class FeedbackTest : public KitFixture
{
protected:
    // Opens a sheet holding a page with one button and records the result when it closes.
    QCoro::Task<void> openSheet(QString name, double width, std::optional<QString> *result)
    {
        // The coroutine runs up to the co_await as soon as it is called, so the sheet is already
        // open when openSheet returns. *result is written only after the sheet has closed, so the
        // optional it points to must still exist then.
        auto *page = new QWidget;
        page->setObjectName(name);
        *result = co_await SideSheet::right(page, width);
    }

    // A sheet holding three fields, named "first", "second" and "third".
    static QWidget *formPage()
    {
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        // Qt's default tab order follows the order of creation, so this list also fixes the order
        // that the Tab test expects.
        for (const char *name : {"first", "second", "third"}) {
            auto *field = new QLineEdit(page);
            field->setObjectName(name);
            layout->addWidget(field);
        }
        return page;
    }
    static QString focusedName()
    {
        QWidget *focused = QApplication::focusWidget();
        // The marker keeps "nothing has the focus" apart from a focused widget that has no object
        // name, which would give an empty string.
        return focused ? focused->objectName() : QStringLiteral("<none>");
    }

    SideSheetOverlay *topSheet() const
    {
        // Qt keeps child widgets in stacking order, so the last direct child is the sheet on top.
        // With no sheet open the result is null, so a caller that dereferences it must have opened
        // one first.
        const auto sheets = window->findChildren<SideSheetOverlay *>(QString(), Qt::FindDirectChildrenOnly);
        return sheets.isEmpty() ? nullptr : sheets.last();
    }
};

TEST_F(FeedbackTest, SideSheetSlidesInAtTheRightAndABarrierClickGivesEmptyText)
{
    showWindow();
    std::optional<QString> result;
    auto running = openSheet("unitSheet", 600, &result);
    ASSERT_EQ(SideSheet::openPages().size(), 1);
    EXPECT_EQ(SideSheet::openPages().first()->objectName(), "unitSheet");
    SideSheetOverlay *sheet = topSheet();
    EXPECT_EQ(sheet->accessibleName(), "Side Sheet");
    EXPECT_EQ(sheet->geometry(), window->rect());
    // This has to run before the event loop gets time to finish the slide: at rest the panel's x
    // is 1366 - 600 = 766, and the strict comparison would fail.
    EXPECT_GT(sheet->panel()->x(), 1366 - 600) << "starts at the right edge";
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->panel()->x() == 1366 - 600; }, 2000));
    EXPECT_EQ(sheet->panel()->size(), QSize(600, 720));
    const int background = window->palette().color(QPalette::Window).red();
    // 0x66 is 102 and 102 / 255 = 0.4, so 0.6 of the background remains: a red value of 240 should
    // show as 144. The point (10, 10) lies left of the panel, and the tolerance of 1 absorbs
    // rounding.
    EXPECT_NEAR(sheet->grab().toImage().pixelColor(10, 10).red(), background * (1 - 0x66 / 255.0), 1)
        << "black at 40 % over the page";

    QTest::mouseClick(sheet->panel(), Qt::LeftButton, {}, QPoint(20, 20));
    // Gives a wrongly triggered close the chance to show up before the result is checked.
    QApplication::processEvents();
    EXPECT_FALSE(result.has_value()) << "a click on the panel keeps it open";

    // The point is in the sheet's own coordinates: x = 100 is left of the panel's edge at 766, so
    // the click lands on the barrier.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(100, 300));
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 2000));
    EXPECT_EQ(*result, "");
    EXPECT_TRUE(SideSheet::openPages().isEmpty());
}

TEST_F(FeedbackTest, StackedSheetsCloseWithTheTextTheirPageGives)
{
    showWindow();
    std::optional<QString> lower;
    std::optional<QString> upper;
    auto first = openSheet("bankAccountSheet", 600, &lower);
    auto second = openSheet("bankSheet", 400, &upper);
    const QList<QWidget *> pages = SideSheet::openPages();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[1]->objectName(), "bankSheet");
    // The button is a child of the upper page, so close() is called with a widget inside the page,
    // as a save handler would do, and not with the sheet itself.
    auto *saveButton = new QPushButton("Simpan", pages[1]);

    SideSheet::close(saveButton, "saved");
    ASSERT_TRUE(QTest::qWaitFor([&] { return upper.has_value(); }, 2000));
    EXPECT_EQ(*upper, "saved");
    EXPECT_FALSE(lower.has_value());
    ASSERT_EQ(SideSheet::openPages(), QList<QWidget *>{pages[0]});

    QTest::keyClick(topSheet(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lower.has_value(); }, 2000));
    EXPECT_EQ(*lower, "");
}

TEST_F(FeedbackTest, TabAndShiftTabCycleInsideTheTopSheet)
{
    // This field sits on the page under the sheet. If Tab could leave the sheet, "pageSearch"
    // could turn up in the recorded names.
    auto *behind = place(new QLineEdit);
    behind->setObjectName("pageSearch");
    auto running = SideSheet::right(formPage(), 600);
    topSheet()->findChild<QLineEdit *>("first")->setFocus();

    QStringList forward;
    // Four steps over three fields force one wrap: from "first" the focus goes to "second",
    // "third", back to "first", then "second". The backward loop starts from there and wraps the
    // other way.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << focusedName();
    }
    EXPECT_EQ(forward, QStringList({"second", "third", "first", "second"}));
    QStringList backward;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        backward << focusedName();
    }
    EXPECT_EQ(backward, QStringList({"first", "third", "second"}));
}

TEST_F(FeedbackTest, EscapeClosesOnlyTheTopSheetWhereverTheFocusIs)
{
    auto *behind = place(new QLineEdit);
    std::optional<QString> lower;
    std::optional<QString> upper;
    auto first = openSheet("lower", 600, &lower);
    auto second = openSheet("upper", 400, &upper);
    behind->setFocus(); // the focus left behind on the page

    // The key is sent to a field outside both sheets, so the sheet has to react to Escape even
    // when it is not the receiver. Each press may close one sheet only, the upper before the
    // lower.
    QTest::keyClick(behind, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return upper.has_value(); }, 2000));
    EXPECT_EQ(*upper, "");
    EXPECT_FALSE(lower.has_value());
    EXPECT_TRUE(behind->text().isEmpty());

    QTest::keyClick(behind, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lower.has_value(); }, 2000));
    EXPECT_TRUE(SideSheet::openPages().isEmpty());
}

// Where the focus goes when the loading overlay ends: back to the field that had it only when
// that field is still where the user works.
TEST_F(FeedbackTest, OverlayEndReturnsTheFocusOnlyInsideTheActiveSheetOrPage)
{
    const struct {
        const char *name;
        bool focusInSheet;        // the overlay starts while a sheet field has the focus
        bool sheetOpensMeanwhile; // a sheet opens while the overlay is up
        QString expectedFocus;
    } cases[] = {
        {"page field, nothing opened", false, false, "pageSearch"},
        {"page field, a sheet opened over it", false, true, "sideSheet"},
        {"sheet field", true, false, "second"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *behind = place(new QLineEdit);
        behind->setObjectName("pageSearch");
        // The task is optional because the first case opens no sheet. It is declared outside the
        // branches so that it lives until the end of the iteration.
        std::optional<QCoro::Task<QString>> sheet;
        if (c.focusInSheet) {
            sheet.emplace(SideSheet::right(formPage(), 600));
            topSheet()->findChild<QLineEdit *>("second")->setFocus();
        } else {
            behind->setFocus();
        }
        // The overlay takes the focus as soon as it is constructed, so the field must be focused
        // before this line for there to be anything to return to.
        auto *overlay = new LoadingOverlay(window.get());
        ASSERT_EQ(QApplication::focusWidget(), overlay);
        // Has to happen between the overlay's construction and dismiss(): the sheet is then the
        // active place when the overlay ends, and the page field must not get the focus back.
        if (c.sheetOpensMeanwhile) sheet.emplace(SideSheet::right(formPage(), 600));
        overlay->dismiss();
        EXPECT_EQ(focusedName(), c.expectedFocus);

        QTest::keyClicks(QApplication::focusWidget(), "x");
        EXPECT_EQ(behind->text().isEmpty(), c.expectedFocus != "pageSearch")
            << "typing goes where the focus is";
        // Each case must leave the window without a sheet or an old page field, or the next case
        // would find the wrong top sheet or a second "pageSearch".
        if (SideSheetOverlay *open = topSheet()) open->finish(QString());
        delete behind;
        QApplication::processEvents();
    }
}

TEST_F(FeedbackTest, SheetClosedWithTheWindowStillAnswers)
{
    showWindow();
    std::optional<QString> result;
    auto running = openSheet("sheet", 600, &result);
    // Destroys the window while the coroutine is still waiting. The wait must end with empty text
    // even so, or code after the co_await would never run. The window must not be used after this
    // line.
    window.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 2000));
    EXPECT_EQ(*result, "");
}

TEST_F(FeedbackTest, DeleteConfirmationRunsItsActionOnlyOnHapus)
{
    showWindow();
    int deletes = 0;
    const auto onDelete = [&](ShowDeleteConfirmation *) { ++deletes; };

    // The QPointer turns null when the dialog is destroyed, which lets the test wait for its
    // deletion without touching a dangling pointer.
    QPointer<ShowDeleteConfirmation> dialog = ShowDeleteConfirmation::open(window.get(), onDelete);
    EXPECT_EQ(dialog->findChild<QLabel *>("dialogTitle")->text(), "Hapus Data");
    EXPECT_EQ(dialog->findChild<QLabel *>("dialogText")->text(), "Anda yakin akan menghapus data ini ?");
    EXPECT_EQ(dialog->deleteButton()->text(), "Hapus");
    EXPECT_EQ(dialog->cancelButton()->text(), "Batal");
    EXPECT_EQ(dialog->geometry(), window->rect()) << "covers the window, so the page below gets no clicks";
    QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(deletes, 1);
    ASSERT_TRUE(dialog) << "closing is the action's task";
    dialog->accept();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 2000));

    dialog = ShowDeleteConfirmation::open(window.get(), onDelete);
    QSignalSpy finished(dialog.data(), &QDialog::finished);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 2000));

    dialog = ShowDeleteConfirmation::open(window.get(), onDelete);
    // The dialog covers the whole window, so (5, 5) is a click in its outer corner, which must
    // dismiss it like a cancel.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 2000));
    // The count covers all three dialogs: only the first, confirmed with the delete button, ran
    // the action.
    EXPECT_EQ(deletes, 1);
}

TEST_F(FeedbackTest, SearchFieldUpperCasesAndReportsEachEdit)
{
    auto *search = place(new SearchField);
    QSignalSpy changed(search, &SearchField::changed);
    EXPECT_EQ(search->lineEdit()->placeholderText(), "CARI DATA");
    QTest::keyClicks(search->lineEdit(), "kopi");
    EXPECT_EQ(search->lineEdit()->text(), "KOPI");
    // Four letters must give exactly four signals: rewriting the text in upper case may not report
    // a second change for the same key.
    ASSERT_EQ(changed.count(), 4);
    EXPECT_EQ(changed.last().at(0).toString(), "KOPI");
    EXPECT_EQ(search->lineEdit()->parentWidget()->width(), qRound(ScreenUtil::w(150)));
}

TEST_F(FeedbackTest, ButtonsFillTheirColourAndReportClicks)
{
    auto *save = place(new CustomButton("Simpan", QColor(0xF1, 0x88, 0x01)));
    auto *remove = place(new DeleteButton);
    remove->setButtonWidth(40);
    QSignalSpy saved(save, &QPushButton::clicked);
    QSignalSpy removed(remove, &QPushButton::clicked);
    QTest::mouseClick(save, Qt::LeftButton);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(save->size(), QSize(qRound(ScreenUtil::w(60)), qRound(ScreenUtil::h(18))));
    EXPECT_EQ(remove->width(), 40);
    // The comparison is exact, so the sampled pixel must be plain fill. A fifth across and a
    // quarter down stays clear of the button's centre and corners.
    EXPECT_EQ(save->grab().toImage().pixelColor(save->width() / 5, save->height() / 4),
              QColor(0xF1, 0x88, 0x01));
    EXPECT_EQ(remove->grab().toImage().pixelColor(3, remove->height() / 2), Constant::red());
}

TEST_F(FeedbackTest, EmptyStatePlaysTheAnimationAboveDataKosong)
{
    auto *empty = place(new EmptyStateWidget);
    ASSERT_TRUE(empty->animation()->isLoaded());
    EXPECT_GT(empty->animation()->frameCount(), 10u);
    EXPECT_EQ(empty->animation()->height(), qRound(720 * 0.4));
    EXPECT_NE(empty->findChild<QLabel *>()->text().indexOf("Data Kosong"), -1);
    const QImage frame = empty->animation()->renderFrame(0, QSize(100, 100));
    // Counts non-transparent pixels on a grid with a step of 4, which is 25 x 25 = 625 samples.
    // More than 50 hits means over 8 % of the frame is drawn, so a blank or nearly blank frame
    // fails.
    int drawn = 0;
    for (int y = 0; y < 100; y += 4)
        for (int x = 0; x < 100; x += 4)
            drawn += qAlpha(frame.pixel(x, y)) > 0 ? 1 : 0;
    EXPECT_GT(drawn, 50) << "the animation draws something";
}

} // namespace

namespace
{

TEST_F(FeedbackTest, ShippedFontsAreRegisteredUnderTheirFamilies)
{
    // QFontInfo describes the font that Qt really resolved, while QFont repeats the family that
    // was asked for. An unregistered font would therefore show up here as a fallback family.
    const QFontInfo title(Constant::title());
    EXPECT_EQ(title.family(), "Poppins");
    EXPECT_EQ(title.weight(), QFont::Bold);
    EXPECT_EQ(QFontInfo(Constant::subtitle()).family(), "Poppins");
    EXPECT_EQ(QFontInfo(Constant::subtitle()).weight(), QFont::Medium);
    EXPECT_EQ(QFontInfo(Constant::sansNormal()).family(), "PT Sans");
    EXPECT_EQ(QFontInfo(Constant::sansSlideTitle()).weight(), QFont::Bold);
    EXPECT_EQ(Fonts::documentFamily(), "DejaVu Sans");
}

} // namespace
