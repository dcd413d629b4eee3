#pragma once

#include "domain/models/detail_barang.h"
#include "widgets/overlay_dialog.h"
#include "widgets/record_table_model.h"

class CustomFormField;
class QPushButton;
class QTableView;

// "List Barang Stock Opname": the current count's lines in order, each with its name over its
// barcode and the counted quantity at the right. A click beside it or its "x" closes it.
//
// By keyboard: the arrows choose a line; Enter puts its quantity into "Koreksi Quantity", where
// Enter sets the typed number (a lower one included) and goes back to the list; Delete, or
// "Hapus", removes the chosen line. Escape closes the dialog.
class StockOpnameLinesDialog : public OverlayDialog
{
    Q_OBJECT
public:
    static StockOpnameLinesDialog *open(QWidget *context);

    QTableView *lines() const { return m_lines; }
    CustomFormField *correction() const { return m_correction; }
    QPushButton *removeButton() const { return m_remove; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit StockOpnameLinesDialog(QWidget *context);

    void showLines();
    // The chosen line's barcode; "" when none is chosen.
    QString chosenBarcode() const;
    void startCorrection();
    void applyCorrection();
    void removeChosen();

    RecordTableModel<DetailBarang> *m_model;
    QTableView *m_lines;
    CustomFormField *m_correction;
    QPushButton *m_remove;
};
