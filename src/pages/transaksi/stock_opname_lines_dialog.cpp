/*
 * Shows the lines of the running count held by the shared StockOpnameProvider and lets one be
 * corrected or removed. Changes go to the provider and not to the table: its changed signal runs
 * showLines, which fills the table again. The table's current row links the steps, since
 * correcting and removing both read it at the moment they run. Enter and Delete in the list arrive
 * through an event filter, while the correction field reports its own Enter through submitted.
 */
#include "pages/transaksi/stock_opname_lines_dialog.h"

#include "domain/models/counted_line.h"
#include "domain/services/toast.h"
#include "provider/providers.h"
#include "provider/stock_opname_provider.h"
#include "utility/constant.h"
#include "utility/quantity_limit.h"
#include "widgets/custom_form_field.h"
#include "widgets/text_button.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

StockOpnameProvider &linesCounts()
{
    return Providers::get<StockOpnameProvider>();
}

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

StockOpnameLinesDialog *StockOpnameLinesDialog::open(QWidget *context)
{
    auto *dialog = new StockOpnameLinesDialog(context);
    // Qualified because the static open(QWidget *) of this class hides the open() of QDialog,
    // which shows the dialog and returns without waiting for an answer.
    dialog->QDialog::open();
    // Queued after the correction field's own claim of the focus on first showing.
    QTimer::singleShot(0, dialog->m_lines,
                       [lines = dialog->m_lines] { lines->setFocus(Qt::OtherFocusReason); });
    return dialog;
}

StockOpnameLinesDialog::StockOpnameLinesDialog(QWidget *context) : OverlayDialog(context)
{
    setObjectName(QStringLiteral("stockOpnameLines"));
    auto *title = new QLabel(QStringLiteral("List Barang Stock Opname"), card());
    title->setFont(Constant::adaptedFont(Constant::poppins, 10, QFont::DemiBold));
    auto *close = new QToolButton(card());
    close->setText(QStringLiteral("x"));
    close->setAutoRaise(true);
    // Takes no focus, so a click on it or Tab never draws the keyboard away from the list or the
    // correction field.
    close->setFocusPolicy(Qt::NoFocus);
    auto *head = new QHBoxLayout;
    head->addWidget(title);
    head->addStretch();
    head->addWidget(close);
    auto *divider = new QFrame(card());
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);

    m_model = new RecordTableModel<DetailBarang>(
        {{.heading = QStringLiteral("Barang"),
          .text =
              [](const DetailBarang &line) { return line.namaBarang + QLatin1Char('\n') + line.barcode; }},
         {.heading = QStringLiteral("Quantity"),
          .text = [](const DetailBarang &line) { return QString::number(line.quantity); },
          .numeric = true}},
        RunningNumber::hidden, nullptr, this);
    m_lines = new QTableView(card());
    m_lines->setModel(m_model);
    m_lines->horizontalHeader()->hide();
    m_lines->verticalHeader()->hide();
    m_lines->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_lines->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Room for two lines of text, as the first column puts the barcode under the name: a font
    // height of 15 gives 2 * 15 + 12 = 42 pixels.
    m_lines->verticalHeader()->setDefaultSectionSize(2 * m_lines->fontMetrics().height() + 12);
    m_lines->setShowGrid(false);
    m_lines->setFont(Constant::adaptedFont(Constant::poppins, 7));
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lines->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lines->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lines->installEventFilter(this);

    m_correction = new CustomFormField(QStringLiteral("Koreksi Quantity"),
                                       {.allCaps = false, .number = true, .selectAllOnFocus = true});
    m_remove = new TextButton(QStringLiteral("Hapus"), Constant::red(), card());
    // An auto-default button in a dialog can be pressed by Enter in another field, which here
    // would remove the line instead of correcting it.
    m_remove->setAutoDefault(false);
    auto *edit = new QHBoxLayout;
    edit->addWidget(m_correction, 1);
    edit->addWidget(m_remove, 0, Qt::AlignBottom);

    cardLayout()->addLayout(head);
    cardLayout()->addWidget(divider);
    cardLayout()->addWidget(m_lines);
    cardLayout()->addLayout(edit);
    // Half the parent's width and nine tenths of its height in whole pixels: a parent of 1366 x
    // 768 gives a card of 683 x 691.
    if (parentWidget()) card()->setFixedSize(parentWidget()->width() / 2, parentWidget()->height() * 9 / 10);

    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    connect(m_correction, &CustomFormField::submitted, this, &StockOpnameLinesDialog::applyCorrection);
    connect(m_remove, &QPushButton::clicked, this, &StockOpnameLinesDialog::removeChosen);
    connect(&linesCounts(), &StockOpnameProvider::changed, this, &StockOpnameLinesDialog::showLines);
    showLines();
}

// Refills the table and restores the choice by position. The row is read before setRecords
// replaces the lines, then limited to the last one: with five lines and row 4 chosen, a removal
// leaves four, and min(4, 3) chooses row 3. Without a choice row 0 is taken; without lines nothing
// is selected.
void StockOpnameLinesDialog::showLines()
{
    const int row = m_lines->currentIndex().isValid() ? m_lines->currentIndex().row() : 0;
    const auto &current = linesCounts().currentCount();
    m_model->setRecords(current ? current->detailBarang : std::vector<DetailBarang>{});
    if (m_model->rowCount() > 0) m_lines->selectRow(std::min(row, m_model->rowCount() - 1));
}

QString StockOpnameLinesDialog::chosenBarcode() const
{
    const QModelIndex chosen = m_lines->currentIndex();
    return chosen.isValid() ? m_model->recordAt(chosen.row()).barcode : QString();
}

void StockOpnameLinesDialog::startCorrection()
{
    const QModelIndex chosen = m_lines->currentIndex();
    if (!chosen.isValid()) return;
    // Filled before the focus moves, so that selectAllOnFocus finds the old quantity to select and
    // the first digit typed replaces it.
    m_correction->setText(QString::number(m_model->recordAt(chosen.row()).quantity));
    m_correction->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void StockOpnameLinesDialog::applyCorrection()
{
    const QString barcode = chosenBarcode();
    bool ok = false;
    // Grouping commas are dropped before parsing, so "1,250" is read as 1250. Empty text leaves ok
    // false, and nothing is changed.
    const qint64 quantity = m_correction->text().remove(QLatin1Char(',')).toLongLong(&ok);
    if (barcode.isEmpty() || !ok) return;
    if (!CountedLine::allowed(quantity)) {
        Toast::error(QuantityLimit::exceededMessage);
        m_correction->setText(QString());
        return;
    }
    // When the provider declines, the typed number and the focus stay where they are for another
    // try.
    if (!linesCounts().correctLine(barcode, quantity)) return;
    m_correction->setText(QString());
    m_lines->setFocus(Qt::OtherFocusReason);
}

void StockOpnameLinesDialog::removeChosen()
{
    const QString barcode = chosenBarcode();
    if (barcode.isEmpty()) return;
    linesCounts().removeLine(barcode);
    // A click on the button took the focus; back in the list, the arrows and Delete act on the row
    // that showLines chose.
    m_lines->setFocus(Qt::OtherFocusReason);
}

bool StockOpnameLinesDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true ends the key here, so neither the table nor the dialog acts on it as well.
    // Other keys, such as the arrows, go on to the table.
    if (watched == m_lines && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key)) {
            startCorrection();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            removeChosen();
            return true;
        }
    }
    return OverlayDialog::eventFilter(watched, event);
}
