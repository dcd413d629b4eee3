/*
 * Checks the table model on in-memory records first, then the table view in a shown window. The
 * three units from unitTable() feed the first search tests and are the starting list of the view
 * fixture, while the other model tests build their own columns to vary numbering, search and
 * alignment. Model results are read back as the texts of one displayed column; view results are
 * read from the rowActivated signal, column widths and scroll bars. The layout tests let the event
 * loop run between changing records, query or size and measuring.
 */
#include "qt_printers.h"

#include "domain/models/bank_account_model.h"
#include "domain/models/kondisi_model.h"
#include "domain/models/satuan_model.h"
#include "platform/screen_util.h"
#include "widgets/item_view_activation.h"
#include "widgets/record_table_model.h"
#include "widgets/record_table_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Reads the rows as displayed, so an active query and its order show in the result. The index
// counts the running number as column 0 when the model has one, which moves the first data column
// to 1.
QStringList column(const QAbstractItemModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

// The caller owns the returned model, which has no parent. With the running number hidden, column
// 0 is the code and column 1 the name; the first value of each record is its id and is not
// displayed.
RecordTableModel<SatuanModel> *unitTable()
{
    auto *model = new RecordTableModel<SatuanModel>(
        {
            {"Kode Satuan", [](const SatuanModel &u) { return u.kodeSatuan; }},
            {"Nama Satuan", [](const SatuanModel &u) { return u.namaSatuan; }},
        },
        RunningNumber::hidden, &SatuanModel::comparisonValues);
    model->setRecords({{"1", "KG", "KILOGRAM"}, {"2", "PCS", "PIECES"}, {"3", "BOX", "KARDUS"}});
    return model;
}

TEST(RecordTableModelTest, SearchIgnoresCaseAndMatchesInsideTheBracketedValues)
{
    std::unique_ptr<RecordTableModel<SatuanModel>> model(unitTable());
    // The query is sought in one joined text such as "[KG, KILOGRAM]", so brackets and separators
    // can match too. "[kg, kilo" spans both values and "us]" finds the end of KARDUS, while
    // "KILOGRAM, " finds nothing because no separator follows the last value.
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"", {"KG", "PCS", "BOX"}}, {"KILO", {"KG"}},    {"ilog", {"KG"}}, {"s", {"PCS", "BOX"}},
        {"[kg, kilo", {"KG"}},      {"CS, PI", {"PCS"}}, {"us]", {"BOX"}}, {"KILOGRAM, ", {}},
    };
    for (const auto &[query, codes] : cases) {
        model->setQuery(query);
        EXPECT_EQ(column(*model, 0), codes) << query.toStdString();
    }
}

TEST(RecordTableModelTest, AQueryMatchingNothingKeepsTheHeadingRow)
{
    std::unique_ptr<RecordTableModel<SatuanModel>> model(unitTable());
    // The headings come from the column definitions, not from the records, so they must survive a
    // result of zero rows.
    model->setQuery("ZZZ");
    EXPECT_EQ(model->rowCount(), 0);
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Kode Satuan");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Nama Satuan");
}

TEST(RecordTableModelTest, EqualRecordsShareTheNumberOfTheLastDisplayedEqualRow)
{
    RecordTableModel<BankAccountModel> model(
        {{"Nama Bank", [](const BankAccountModel &a) { return a.namaBank; }},
         {"Atas Nama", [](const BankAccountModel &a) { return a.atasNama; }}},
        RunningNumber::lastEqualRow, &BankAccountModel::comparisonValues);
    // The first and third records differ only in their last value, which does not take part in the
    // comparison, so they count as equal.
    model.setRecords({{"BCA", "BANK BCA", "ANI", "1", "a"},
                      {"BRI", "BANK BRI", "BUDI", "2", "b"},
                      {"BCA", "BANK BCA", "ANI", "1", "c"},
                      {"BNI", "BANK BNI", "ANI", "3", "d"}});
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "No");
    // The first row takes the number of its equal at position 3, giving 3, 2, 3, 4. The numbers
    // occupy column 0, so the account holder is read from column 2.
    EXPECT_EQ(column(model, 0), (QStringList{"3", "2", "3", "4"}));
    EXPECT_EQ(column(model, 2), (QStringList{"ANI", "BUDI", "ANI", "ANI"}));
    model.setQuery("ani");
    // Numbering is done over the filtered rows: the two equal ones sit at positions 1 and 2 and
    // both show 2, and the remaining one shows 3.
    EXPECT_EQ(column(model, 0), (QStringList{"2", "2", "3"}));
}

TEST(RecordTableModelTest, ConditionSearchAlsoMatchesTheServerId)
{
    RecordTableModel<KondisiModel> model({{"Deskripsi", [](const KondisiModel &c) { return c.kondisi; }}},
                                         RunningNumber::lastEqualRow, &KondisiModel::comparisonValues);
    model.setRecords({{"65a0f1", "RUSAK"}, {"65b2c3", "BAIK"}});
    // Matches inside the id "65b2c3", which no column displays; the description BAIK does not
    // contain the query.
    model.setQuery("B2C");
    EXPECT_EQ(column(model, 1), QStringList{"BAIK"});
}

TEST(RecordTableModelTest, ACartNumbersByPositionAndHasNoSearch)
{
    // A cart holds equal lines apart and has no search box: the query changes nothing.
    RecordTableModel<SatuanModel> model({{"Kode", [](const SatuanModel &u) { return u.kodeSatuan; }}},
                                        RunningNumber::position);
    // The first and third lines have the same code and name, yet are numbered 1 and 3 by position.
    // No comparison values were passed to this model, so a query has nothing to filter on.
    model.setRecords({{"1", "KG", "KILOGRAM"}, {"2", "PCS", "PIECES"}, {"3", "KG", "KILOGRAM"}});
    for (const QString query : {"", "PCS", "ZZZ"}) {
        model.setQuery(query);
        EXPECT_EQ(column(model, 0), (QStringList{"1", "2", "3"})) << query.toStdString();
        EXPECT_EQ(column(model, 1), (QStringList{"KG", "PCS", "KG"})) << query.toStdString();
    }
}

TEST(RecordTableModelTest, NumericColumnsAndTheirHeadingsAreRightAligned)
{
    RecordTableModel<SatuanModel> model(
        {{"Kode", [](const SatuanModel &u) { return u.kodeSatuan; }},
         {.heading = "Jumlah", .text = [](const SatuanModel &u) { return u.id; }, .numeric = true}},
        RunningNumber::position);
    model.setRecords({{"1250", "KG", "KILOGRAM"}});
    // The role also carries vertical alignment bits. Masking them off lets the test compare the
    // horizontal part alone.
    const auto horizontal = [](const QVariant &alignment) {
        return Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask;
    };
    // Section 0 is the running number, which is right-aligned without being declared numeric.
    // Sections 1 and 2 are the text and numeric columns.
    const std::vector<std::pair<int, Qt::Alignment>> cases = {
        {0, Qt::AlignRight}, {1, Qt::AlignLeft}, {2, Qt::AlignRight}};
    for (const auto &[section, expected] : cases) {
        EXPECT_EQ(horizontal(model.index(0, section).data(Qt::TextAlignmentRole)), expected) << section;
        EXPECT_EQ(horizontal(model.headerData(section, Qt::Horizontal, Qt::TextAlignmentRole)), expected)
            << section;
    }
}

// The view is declared after the model and is therefore destroyed first, so it does not outlive
// the model it displays.
class RecordTableViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.reset(unitTable());
        view.setModel(model.get());
        view.resize(600, 300);
        view.show();
        // Row positions are used as click targets, so the window must be on screen first. A
        // failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // The point is in viewport coordinates, so mouse events aimed at it must go to view.viewport()
    // and not to the view.
    QPoint centreOfRow(int row) const { return view.visualRect(model->index(row, 1)).center(); }
    // No long press can fire any more: none was pending, or the pending one has fired.
    bool longPressOver() const
    {
        const auto *activation = view.findChild<ItemViewActivation *>();
        // A missing activation helper gives false instead of passing as "nothing pending". The
        // extra second gives a running press time to expire.
        return activation && QTest::qWaitFor([activation] { return !activation->longPressPending(); },
                                             RecordTableView::longPressMs + 1000);
    }

    std::unique_ptr<RecordTableModel<SatuanModel>> model;
    RecordTableView view;
};

TEST_F(RecordTableViewTest, LongPressDoubleClickAndEnterActivateARow)
{
    QSignalSpy activated(&view, &RecordTableView::rowActivated);

    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, centreOfRow(1));
    // The signal has to arrive while the button is still down, since the release comes only
    // afterwards.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.size() == 1; }, 2000));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, centreOfRow(1));
    // Taking the entry out empties the spy, so a second activation caused by the release would
    // show up in the next count.
    EXPECT_EQ(activated.takeFirst().at(0).toInt(), 1);

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      centreOfRow(2)); // a double-click starts as a click
    // The click and the double-click together must yield exactly one activation.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, centreOfRow(2));
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.takeFirst().at(0).toInt(), 2);

    view.selectRow(0);
    // Return and the keypad's Enter are separate keys in Qt, and both must activate.
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_Enter);
    ASSERT_EQ(activated.size(), 2);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 0);
}

TEST_F(RecordTableViewTest, EnterWithoutASelectionOpensTheFirstRow)
{
    QSignalSpy activated(&view, &RecordTableView::rowActivated);
    view.selectionModel()->clearCurrentIndex(); // as after a search
    ASSERT_FALSE(view.selectionModel()->hasSelection());
    QTest::keyClick(&view, Qt::Key_Return);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 0);

    // The direct call leads to the first row as well, without a key event.
    view.activateCurrentRow();
    ASSERT_EQ(activated.size(), 2);
    EXPECT_EQ(activated.at(1).at(0).toInt(), 0);
}

TEST_F(RecordTableViewTest, ASearchKeepsTheColumnWidthsAndScrollsBackToTheFirstColumn)
{
    std::vector<SatuanModel> units = {{"1", "KG", "KILOGRAM"}};
    units.push_back({"2", "PCS", QString(300, QChar('P'))}); // wider than the view
    model->setRecords(units);
    QApplication::processEvents();
    const int fitted = view.columnWidth(1);
    // Without a column wider than the viewport there would be nothing to scroll, and the checks
    // below would prove nothing.
    ASSERT_GT(fitted, view.viewport()->width());
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    ASSERT_GT(view.horizontalScrollBar()->value(), 0);

    model->setQuery("KILO"); // the wide name is filtered out
    QApplication::processEvents();
    // Filtering must not refit the columns: the width still suits the 300-character name although
    // that row is gone. Only the new list set below narrows it.
    EXPECT_EQ(view.columnWidth(1), fitted);
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0);

    model->setRecords({{"1", "KG", "KILOGRAM"}}); // a new list is fitted again
    QApplication::processEvents();
    EXPECT_LT(view.columnWidth(1), fitted);
}

TEST_F(RecordTableViewTest, AClickIsNoLongPress)
{
    QSignalSpy activated(&view, &RecordTableView::rowActivated);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOfRow(0));
    // Waiting out the long-press time matters: checked at once, the count would be zero even if an
    // activation were still to come.
    ASSERT_TRUE(longPressOver());
    EXPECT_EQ(activated.size(), 0);
    EXPECT_EQ(view.currentIndex().row(), 0); // the click did reach the table
}

TEST_F(RecordTableViewTest, MovingWhilePressingIsNoLongPress)
{
    QSignalSpy activated(&view, &RecordTableView::rowActivated);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, centreOfRow(0));
    QTest::mouseMove(view.viewport(), centreOfRow(0) + QPoint(0, 40));
    // The button stays down during the wait, so it is the movement of 40 pixels, not the release,
    // that has to cancel the long press.
    ASSERT_TRUE(longPressOver());
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, centreOfRow(0) + QPoint(0, 40));
    EXPECT_EQ(activated.size(), 0);
}

TEST_F(RecordTableViewTest, AReloadKeepsTheScrollPosition)
{
    std::vector<SatuanModel> many;
    for (int i = 0; i < 200; ++i)
        many.push_back({QString::number(i), QStringLiteral("U%1").arg(i), QStringLiteral("UNIT %1").arg(i)});
    model->setRecords(many);
    QApplication::processEvents();
    // Halfway down, a jump to the top or to the end would both be noticed.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    const int position = view.verticalScrollBar()->value();
    ASSERT_GT(position, 0);
    model->setRecords(many);
    QApplication::processEvents();
    EXPECT_EQ(view.verticalScrollBar()->value(), position);
}

TEST_F(RecordTableViewTest, ColumnsFillTheViewAndTheHeadingIsGrey)
{
    const auto total = [&] {
        int sum = 0;
        for (int c = 0; c < model->columnCount(); ++c)
            sum += view.columnWidth(c);
        return sum;
    };
    const int minimum =
        int(ScreenUtil::windowSize().width() - ScreenUtil::w(RecordTableView::sidebarAllowance));
    // The first width is below the minimum, so the columns keep the minimum and overflow the view.
    // The next two are above it, and going from +300 to +100 checks that columns shrink again.
    // With a minimum of 800 the views are 400, 1100 and 900 wide, and the columns total 800 and
    // then the viewport width twice.
    for (int width : {minimum / 2, minimum + 300, minimum + 100}) {
        view.resize(width, 300);
        QApplication::processEvents();
        EXPECT_EQ(total(), std::max(view.viewport()->width(), minimum)) << width;
    }
    EXPECT_TRUE(view.horizontalHeader()->styleSheet().contains("#767676"));
    EXPECT_NE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_NE(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

} // namespace
