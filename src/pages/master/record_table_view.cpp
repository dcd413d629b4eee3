/*
 * Turns mouse and keyboard input into rowActivated and spreads the columns over the available
 * width. A left press on a row notes it and starts a one-shot timer; moving too far, releasing or
 * double-clicking stops the timer, otherwise its timeout emits the row. Widths are computed anew
 * when a model is set, when it resets and when the viewport is resized.
 */
#include "pages/master/record_table_view.h"

#include "app/screen_util.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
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
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background: #767676; color: white; border: none; padding: 6px; }"));

    m_longPress.setSingleShot(true);
    m_longPress.setInterval(longPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        if (m_pressedRow >= 0) emit rowActivated(m_pressedRow);
        m_pressedRow = -1;
    });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        m_longPress.stop();
        emit rowActivated(index.row());
    });
}

void RecordTableView::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    if (model) connect(model, &QAbstractItemModel::modelReset, this, &RecordTableView::fitColumns);
    // A model that already holds its rows sends no reset on being attached, so the first fit is
    // made here.
    fitColumns();
}

void RecordTableView::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // Another button, or a press outside the rows, gives -1, and such a press starts no timer.
    m_pressedRow = event->button() == Qt::LeftButton && index.isValid() ? index.row() : -1;
    m_pressPosition = event->position().toPoint();
    if (m_pressedRow >= 0) m_longPress.start();
}

void RecordTableView::mouseMoveEvent(QMouseEvent *event)
{
    QTableView::mouseMoveEvent(event);
    // A slight shake of the hand keeps the long press going. The distance is the sum of both axes:
    // with a drag distance of 10, moving 6 right and 4 down cancels it.
    if (m_longPress.isActive() && (event->position().toPoint() - m_pressPosition).manhattanLength() >=
                                      QApplication::startDragDistance())
        m_longPress.stop();
}

void RecordTableView::mouseReleaseEvent(QMouseEvent *event)
{
    m_longPress.stop();
    QTableView::mouseReleaseEvent(event);
}

void RecordTableView::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The current row can differ from the selected one, so Enter counts only when they agree, and
    // is then consumed. Other keys keep the table's own handling.
    if (enter && currentIndex().isValid() && selectionModel()->isRowSelected(currentIndex().row(), {})) {
        emit rowActivated(currentIndex().row());
        return;
    }
    QTableView::keyPressEvent(event);
}

bool RecordTableView::viewportEvent(QEvent *event)
{
    const bool handled = QTableView::viewportEvent(event);
    // A scroll bar that appears or goes also resizes the viewport, so this covers more than window
    // changes.
    if (event->type() == QEvent::Resize) fitColumns();
    return handled;
}

void RecordTableView::fitColumns()
{
    // Without columns there is nothing to fit, and the division by `columns` below would be by
    // zero.
    if (!model() || model()->columnCount() == 0) return;
    const int columns = model()->columnCount();
    std::vector<int> widths(size_t(columns), 0);
    int total = 0;
    for (int column = 0; column < columns; ++column) {
        // The heading's own width is the lower bound, so a table without rows still shows its
        // headings in full.
        widths[size_t(column)] =
            std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
        total += widths[size_t(column)];
    }
    // Together at least as wide as the view and as the window less the sidebar's share.
    const int target = std::max(viewport()->width(),
                                int(ScreenUtil::windowSize().width() - ScreenUtil::w(sidebarAllowance)));
    // With 4 columns, a total of 500 and a target of 803, the spare is 303: each column gains 75
    // and the first three one pixel more, which fills the target exactly. Content wider than the
    // target leaves 0 to share out.
    const int spare = std::max(0, target - total);
    for (int column = 0; column < columns; ++column)
        setColumnWidth(column, widths[size_t(column)] + spare / columns + (column < spare % columns ? 1 : 0));
}
