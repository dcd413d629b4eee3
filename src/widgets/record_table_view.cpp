/*
 * Sets up a read-only table and fits its columns to their content, then widens them to fill the
 * space. The fit runs when a model is set, when its records are replaced and when the viewport is
 * resized; a query change only scrolls back to the left. Row activation, by gesture or by call,
 * goes through one helper and leaves as rowActivated with the row number.
 */
#include "widgets/record_table_view.h"

#include "platform/screen_util.h"
#include "widgets/record_table_base.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

RecordTableView::RecordTableView(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    verticalHeader()->hide();
    // Columns are fitted to the rows around the shown ones, not to every row: with tens of
    // thousands of items, measuring them all would stall each search keystroke.
    horizontalHeader()->setResizeContentsPrecision(fitRowsMeasured);
    // Whole rows are selected, so otherwise a selection would highlight the headings of all
    // columns.
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background: #767676; color: white; border: none; padding: 6px; }"));

    m_activation = new ItemViewActivation(this);
    connect(m_activation, &ItemViewActivation::activated, this,
            [this](const QModelIndex &index) { emit rowActivated(index.row()); });
}

void RecordTableView::setModel(RecordTableBase *model)
{
    // The base takes the model first, since fitColumns reads it through model().
    QTableView::setModel(model);
    connect(model, &RecordTableBase::recordsReplaced, this, &RecordTableView::fitColumns);
    connect(model, &RecordTableBase::queryApplied, this, [this] { horizontalScrollBar()->setValue(0); });
    fitColumns();
}

void RecordTableView::activateCurrentRow()
{
    m_activation->activateCurrent();
}

bool RecordTableView::viewportEvent(QEvent *event)
{
    // The base class handles the event first and its result is returned unchanged; the fit is an
    // extra step, needed because the viewport's width decides how much space is spare.
    const bool handled = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize) fitColumns();
    return handled;
}

void RecordTableView::fitColumns()
{
    // A resize can come before a model is set; without columns the divisions by `columns` below
    // would be by zero.
    if (!model() || model()->columnCount() == 0) return;
    const int columns = model()->columnCount();
    std::vector<int> widths(size_t(columns), 0);
    int total = 0;
    for (int column = 0; column < columns; ++column) {
        // The wider of cells and heading, so neither is cut off by the fit.
        widths[size_t(column)] =
            std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
        total += widths[size_t(column)];
    }
    // Together at least as wide as the view and as the window less the sidebar's share.
    const int target = std::max(viewport()->width(),
                                int(ScreenUtil::windowSize().width() - ScreenUtil::w(sidebarAllowance)));
    // Zero when the content is already wider than the target; the table then scrolls sideways.
    // Otherwise the spare pixels are shared out whole: target 1000, total 900 and three columns
    // leave 100, so the columns gain 34, 33 and 33.
    const int spare = std::max(0, target - total);
    for (int column = 0; column < columns; ++column)
        setColumnWidth(column, widths[size_t(column)] + spare / columns + (column < spare % columns ? 1 : 0));
}
