#pragma once

#include "widgets/item_view_activation.h"

#include <QTableView>

class RecordTableBase;

// The table of a RecordTableModel: whole-row selection, no editing, the heading row grey with
// white text, a scroll bar on each axis. Columns are at least as wide as their content and
// together at least as wide as the view and as the window less 152 units (scrolling sideways when
// needed). They are fitted when a list arrives and when the view is resized, never by a search,
// so they stay put while the user types; a search scrolls back to the first column.
// A row is "activated" (the page opens its edit sheet) by a long press (press and hold without
// moving), a double-click, or Enter (ItemViewActivation).
class RecordTableView : public QTableView
{
    Q_OBJECT
public:
    static constexpr int longPressMs = ItemViewActivation::longPressMs;
    // Design units of the window width the table does not need to cover.
    static constexpr double sidebarAllowance = 152;
    // Rows measured when fitting the columns (around the shown ones).
    static constexpr int fitRowsMeasured = 100;

    explicit RecordTableView(QWidget *parent = nullptr);

    void setModel(RecordTableBase *model);
    // Activates the current row, or the first one when none is current (Enter in a search box).
    void activateCurrentRow();

signals:
    void rowActivated(int row);

protected:
    bool viewportEvent(QEvent *event) override;

private:
    using QTableView::setModel;
    void fitColumns();

    ItemViewActivation *m_activation = nullptr;
};
