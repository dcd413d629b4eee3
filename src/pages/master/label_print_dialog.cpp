/*
 * Collects label counts, a sheet layout and a start position, and turns them into a LabelJob that
 * is previewed, checked and printed. Every edit runs refresh(), which rebuilds the job from the
 * widgets through job(), so summary, preview and print read the same input. A file-level index
 * remembers the layout of the last accepted print and is shared with printOne(), which skips the
 * dialog. Printing runs as a detached task that owns its job, so the dialog can close at once.
 */
#include "pages/master/label_print_dialog.h"

#include "domain/services/label_printer.h"
#include "domain/services/toast.h"
#include "pages/master/label_sheet_preview.h"
#include "provider/service_call.h"
#include "utility/constant.h"
#include "widgets/text_button.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace
{

// Shared by all dialogs for as long as the program runs and not stored anywhere here. It changes
// only when print() accepts a job, so cancelling leaves the earlier choice in force.
size_t chosen = 0; // index into LabelSheetLayout::common()

constexpr int copiesColumn = 1;

// The print outlives the dialog; it reports its own failures.
QCoro::Task<void> printLabels(LabelJob job)
{
    co_await LabelPrinter::print(std::move(job));
}

} // namespace

LabelPrintDialog::LabelPrintDialog(QWidget *context, std::vector<LabelItem> items)
    : OverlayDialog(context), m_items(std::move(items))
{
    setWindowTitle(QStringLiteral("Cetak Label"));
    setClosesOnBarrierClick(false);

    auto *title = new QLabel(QStringLiteral("Cetak Label"), card());
    title->setFont(Constant::title());
    m_layout = new QComboBox(card());
    for (const LabelSheetLayout &layout : LabelSheetLayout::common())
        m_layout->addItem(layout.name);
    // Set before the signals are connected, so the index handler does not run on a half-built
    // dialog; the start range is set by hand further down instead.
    m_layout->setCurrentIndex(int(chosen));
    m_start = new QSpinBox(card());
    m_table = new QTableWidget(int(m_items.size()), 2, card());
    m_table->setHorizontalHeaderLabels({QStringLiteral("Nama Barang"), QStringLiteral("Label")});
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(copiesColumn, QHeaderView::ResizeToContents);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        auto *name = new QTableWidgetItem(m_items[size_t(row)].name);
        // Leaving out the editable flag keeps the name fixed, while the count beside it keeps the
        // default flags and can be typed over.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_table->setItem(row, 0, name);
        // An int edits in a spin box; a number no label job takes is refused when printing.
        auto *copies = new QTableWidgetItem;
        // The count is narrowed from 64 bits to int without wrapping: -2 becomes 0, and 3000000000
        // becomes 2147483647.
        copies->setData(Qt::EditRole, int(std::clamp<qint64>(m_items[size_t(row)].copies, 0,
                                                             std::numeric_limits<int>::max())));
        m_table->setItem(row, copiesColumn, copies);
    }
    m_summary = new QLabel(card());
    // Plain text keeps a refusal message literal, so a character such as < in it is not read as
    // markup.
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setWordWrap(true);
    m_preview = new LabelSheetPreview(card());

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Ukuran label"), m_layout);
    form->addRow(QStringLiteral("Mulai dari label ke-"), m_start);

    const QColor dark(0x33, 0x33, 0x33);
    m_print = new TextButton(QStringLiteral("Cetak"), Constant::green(), card());
    m_cancel = new TextButton(QStringLiteral("Batal"), dark, card());
    m_print->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_print);

    auto *controls = new QVBoxLayout;
    controls->addWidget(title);
    controls->addLayout(form);
    controls->addWidget(m_table, 1);
    controls->addWidget(m_summary);
    controls->addLayout(buttons);
    auto *row = new QHBoxLayout;
    row->addLayout(controls, 1);
    row->addWidget(m_preview);
    cardLayout()->addLayout(row);
    card()->setMinimumWidth(640);

    connect(m_layout, &QComboBox::currentIndexChanged, this, [this] {
        // The range goes first because it pulls a start label that is too high back onto the new
        // sheet: 30 becomes 24 on a sheet of 24. The explicit refresh is still needed, since a
        // start label already in range emits no valueChanged.
        m_start->setRange(1, LabelSheetLayout::common()[size_t(m_layout->currentIndex())].labelsPerSheet());
        refresh();
    });
    connect(m_start, &QSpinBox::valueChanged, this, &LabelPrintDialog::refresh);
    // Connected after the rows are filled. Had it come earlier, the first inserted cell would call
    // job() while later count cells were still null.
    connect(m_table, &QTableWidget::itemChanged, this, &LabelPrintDialog::refresh);
    connect(m_print, &QPushButton::clicked, this, &LabelPrintDialog::print);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_start->setRange(1, chosenLayout().labelsPerSheet());
    refresh();
    m_layout->setFocus(Qt::OtherFocusReason);
}

void LabelPrintDialog::ask(QWidget *context, std::vector<LabelItem> items)
{
    (new LabelPrintDialog(context, std::move(items)))->QDialog::open();
}

const LabelSheetLayout &LabelPrintDialog::chosenLayout()
{
    return LabelSheetLayout::common()[chosen];
}

void LabelPrintDialog::printOne(LabelItem item)
{
    item.copies = 1;
    // The single label always starts at position 1, whatever start label was last used in the
    // dialog. The item was taken by value, so the caller's count is untouched.
    startDetached(printLabels(LabelJob(chosenLayout(), 1, {std::move(item)})));
}

LabelJob LabelPrintDialog::job() const
{
    // Works on a copy: m_items keeps the counts the dialog was opened with, and the table holds
    // the edited ones. Row and item index must stay equal, so the table must not be sorted or lose
    // rows.
    std::vector<LabelItem> items = m_items;
    for (size_t row = 0; row < items.size(); ++row)
        items[row].copies = m_table->item(int(row), copiesColumn)->data(Qt::EditRole).toLongLong();
    return LabelJob(LabelSheetLayout::common()[size_t(m_layout->currentIndex())], m_start->value(),
                    std::move(items));
}

void LabelPrintDialog::refresh()
{
    const LabelJob current = job();
    const auto refusal = current.refusal();
    // The first number counts table rows, including rows whose label count is 0; the other two
    // come from the job. A refusal replaces the whole line and turns it red.
    m_summary->setText(refusal ? *refusal
                               : QStringLiteral("%1 barang, %2 label, %3 lembar")
                                     .arg(m_items.size())
                                     .arg(current.labelCount())
                                     .arg(current.sheetCount()));
    m_summary->setStyleSheet(refusal ? QStringLiteral("color: %1;").arg(Constant::red().name()) : QString());
    m_preview->show(current);
}

void LabelPrintDialog::print()
{
    LabelJob current = job();
    // The job is checked before anything is remembered or started, so a refusal leaves the layout
    // choice as it was and the input open for correction.
    if (const auto refusal = current.refusal()) {
        Toast::error(*refusal);
        return;
    }
    // Must follow the refusal check and precede accept(), as the index is read from this dialog's
    // combo box.
    chosen = size_t(m_layout->currentIndex());
    startDetached(printLabels(std::move(current)));
    accept();
}
