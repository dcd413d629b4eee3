#pragma once

#include "widgets/item_view_activation.h"

#include <QTableView>

// The table of the list pages: whole-row selection, no editing, the heading row grey with white
// text, a scroll bar on each axis. Columns are at least as wide as their content and together at
// least as wide as the view and as the window less 152 units (scrolling sideways when needed).
// A row is "activated" (the page opens its edit sheet) by a long press (press and hold without
// moving), a double-click, or Enter on the selected row (ItemViewActivation).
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

    void setModel(QAbstractItemModel *model) override;

signals:
    void rowActivated(int row);

protected:
    bool viewportEvent(QEvent *event) override;

private:
    void fitColumns();
};
