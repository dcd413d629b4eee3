#include "pages/master/master_list_page.h"

#include "app/screen_util.h"
#include "app/theme.h"
#include "pages/master/record_table_view.h"
#include "utility/constant.h"
#include "widgets/custom_button.h"
#include "widgets/empty_state_widget.h"
#include "widgets/search_field.h"
#include "widgets/side_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

MasterListPage::MasterListPage(const QString &title, RecordTableBase *model, QWidget *parent)
    : QWidget(parent), m_model(model)
{
    m_model->setParent(this);

    m_title = new QLabel(title);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(Constant::title());
    m_addButton = new CustomButton(QStringLiteral("Tambah Data"), Theme::primary());
    auto *heading = new QHBoxLayout;
    heading->addWidget(m_title);
    heading->addStretch();
    heading->addWidget(m_addButton);

    m_search = new SearchField;
    m_table = new RecordTableView;
    m_table->setModel(m_model);
    m_emptyState = new EmptyStateWidget;
    m_stack = new QStackedWidget;
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_emptyState);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(m_search);
    layout->addWidget(m_stack, 1);

    connect(m_addButton, &QPushButton::clicked, this, &MasterListPage::addRequested);
    connect(m_search, &SearchField::changed, m_model, &RecordTableBase::setQuery);
    connect(m_table, &RecordTableView::rowActivated, this, &MasterListPage::editRequested);
    connect(m_model, &QAbstractItemModel::modelReset, this, &MasterListPage::updateEmptyState);
    updateEmptyState();
}

bool MasterListPage::showsTable() const
{
    return m_stack->currentWidget() == m_table;
}

void MasterListPage::updateEmptyState()
{
    m_stack->setCurrentWidget(m_model->recordCount() == 0 ? static_cast<QWidget *>(m_emptyState) : m_table);
}

void MasterListPage::openSheet(QWidget *sheet, double width)
{
    // The result is not used; the sheet runs on its own once shown.
    SideSheet::right(sheet, width);
}

double MasterListPage::widthShare(double share)
{
    return ScreenUtil::windowSize().width() * share;
}
