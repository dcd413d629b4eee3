#pragma once

#include "domain/label/label_job.h"
#include "widgets/overlay_dialog.h"

#include <vector>

class LabelSheetPreview;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

// "Cetak Label": the sheet layout, "mulai dari label ke-", the items with the number of labels of
// each (editable) and a preview of the first sheet. "Cetak" prints label-barang.pdf and closes;
// a job that cannot be printed is refused with a toast and the dialog stays. The layout chosen
// last is the one the item sheet prints its single label on.
class LabelPrintDialog : public OverlayDialog
{
    Q_OBJECT
public:
    LabelPrintDialog(QWidget *context, std::vector<LabelItem> items);

    // Opens the dialog over `context` without waiting for it.
    static void ask(QWidget *context, std::vector<LabelItem> items);
    // The layout chosen in the dialog last, the first common one before.
    static const LabelSheetLayout &chosenLayout();
    // Prints one label of `item` on the chosen layout, from its first label, without the dialog.
    static void printOne(LabelItem item);

    QComboBox *layoutBox() const { return m_layout; }
    QSpinBox *startBox() const { return m_start; }
    // Name and number of labels of every item; the numbers are edited in place.
    QTableWidget *itemTable() const { return m_table; }
    QLabel *summaryLabel() const { return m_summary; }
    LabelSheetPreview *preview() const { return m_preview; }
    QPushButton *printButton() const { return m_print; }

    LabelJob job() const;

private:
    void refresh();
    void print();

    std::vector<LabelItem> m_items;
    QComboBox *m_layout = nullptr;
    QSpinBox *m_start = nullptr;
    QTableWidget *m_table = nullptr;
    QLabel *m_summary = nullptr;
    LabelSheetPreview *m_preview = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_cancel = nullptr;
};
