#pragma once

#include <QPoint>
#include <QTableView>
#include <QTimer>

// The table of the list pages: whole-row selection, no editing, the heading row grey with white
// text, a scroll bar on each axis. Columns are at least as wide as their content and together at
// least as wide as the view and as the window less 152 units (scrolling sideways when needed).
// A row is "activated" (the page opens its edit sheet) by a long press (press and hold without
// moving), a double-click, or Enter on the selected row.
class RecordTableView : public QTableView
{
    Q_OBJECT
public:
    static constexpr int longPressMs = 500;
    // Design units of the window width the table does not need to cover.
    static constexpr double sidebarAllowance = 152;
    // Rows measured when fitting the columns (around the shown ones).
    static constexpr int fitRowsMeasured = 100;

    explicit RecordTableView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

signals:
    void rowActivated(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void fitColumns();

    QTimer m_longPress;
    QPoint m_pressPosition;
    int m_pressedRow = -1;
};
