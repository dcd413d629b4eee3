#include "pages/transaksi/stock_opname_lines_dialog.h"

#include "domain/models/detail_barang.h"
#include "provider/providers.h"
#include "provider/stock_opname_provider.h"
#include "utility/constant.h"
#include "widgets/record_table_model.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

StockOpnameLinesDialog *StockOpnameLinesDialog::open(QWidget *context)
{
    auto *dialog = new StockOpnameLinesDialog(context);
    dialog->QDialog::open();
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
    auto *head = new QHBoxLayout;
    head->addWidget(title);
    head->addStretch();
    head->addWidget(close);
    auto *divider = new QFrame(card());
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);

    auto *model = new RecordTableModel<DetailBarang>(
        {{.heading = QStringLiteral("Barang"),
          .text =
              [](const DetailBarang &line) { return line.namaBarang + QLatin1Char('\n') + line.barcode; }},
         {.heading = QStringLiteral("Quantity"),
          .text = [](const DetailBarang &line) { return QString::number(line.quantity); },
          .numeric = true}},
        RunningNumber::hidden, nullptr, this);
    const auto &current = Providers::get<StockOpnameProvider>().currentCount();
    model->setRecords(current ? current->detailBarang : std::vector<DetailBarang>{});
    m_lines = new QTableView(card());
    m_lines->setModel(model);
    m_lines->horizontalHeader()->hide();
    m_lines->verticalHeader()->hide();
    m_lines->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_lines->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_lines->verticalHeader()->setDefaultSectionSize(2 * m_lines->fontMetrics().height() + 12);
    m_lines->setShowGrid(false);
    m_lines->setFont(Constant::adaptedFont(Constant::poppins, 7));
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);

    cardLayout()->addLayout(head);
    cardLayout()->addWidget(divider);
    cardLayout()->addWidget(m_lines);
    if (parentWidget()) card()->setFixedSize(parentWidget()->width() / 2, parentWidget()->height() * 9 / 10);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
}
