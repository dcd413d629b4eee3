#pragma once

#include "widgets/overlay_dialog.h"

class QTableView;

// "List Barang Stock Opname": the current count's lines in order, each with its name over its
// barcode and the counted quantity at the right. A click beside it or its "x" closes it.
class StockOpnameLinesDialog : public OverlayDialog
{
    Q_OBJECT
public:
    static StockOpnameLinesDialog *open(QWidget *context);

    QTableView *lines() const { return m_lines; }

private:
    explicit StockOpnameLinesDialog(QWidget *context);

    QTableView *m_lines;
};
