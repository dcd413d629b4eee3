/*
 * Lays out the list page and links its parts: the search text goes to the model as its query,
 * while clicks and activated rows leave as signals for the derived page. A stack holds the content
 * and the empty-state picture, and followEmptiness() switches between them as the data holder
 * reports changes. The table constructor delegates to the general one and then adds the model and
 * its connections.
 */
#include "pages/master/master_list_page.h"

#include "core/theme.h"
#include "platform/screen_util.h"
#include "utility/constant.h"
#include "widgets/custom_button.h"
#include "widgets/empty_state_widget.h"
#include "widgets/record_table_view.h"
#include "widgets/search_field.h"
#include "widgets/side_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

MasterListPage::MasterListPage(const QString &title, RecordTableBase *model, QWidget *parent)
    : MasterListPage(title, new RecordTableView, parent)
{
    m_model = model;
    // The page owns the model from here on, so the model is destroyed with it.
    m_model->setParent(this);
    // The cast holds because this constructor itself passed a RecordTableView as the content.
    m_table = static_cast<RecordTableView *>(m_content);
    m_table->setModel(m_model);
    connect(m_search, &SearchField::changed, m_model, &RecordTableBase::setQuery);
    connect(m_table, &RecordTableView::rowActivated, this, &MasterListPage::editRequested);
    connect(m_search->lineEdit(), &QLineEdit::returnPressed, m_table, &RecordTableView::activateCurrentRow);
}

MasterListPage::MasterListPage(const QString &title, QWidget *content, QWidget *parent)
    : QWidget(parent), m_content(content)
{
    m_title = new QLabel(title);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(Constant::title());
    m_addButton = new CustomButton(QStringLiteral("Tambah Data"), Theme::primary());
    m_heading = new QHBoxLayout;
    m_heading->addWidget(m_title);
    m_heading->addStretch();
    m_heading->addWidget(m_addButton);

    m_search = new SearchField;
    m_emptyState = new EmptyStateWidget;
    m_stack = new QStackedWidget;
    m_stack->addWidget(m_content);
    m_stack->addWidget(m_emptyState);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_heading);
    layout->addWidget(m_search);
    layout->addWidget(m_stack, 1);

    connect(m_addButton, &QPushButton::clicked, this, &MasterListPage::addRequested);
}

void MasterListPage::addHeadingButton(QWidget *button)
{
    // Each button goes in directly before "Tambah Data", so several keep their call order: the
    // first enters at index 2 and moves "Tambah Data" to 3, where the second enters.
    m_heading->insertWidget(m_heading->indexOf(m_addButton), button);
}

bool MasterListPage::showsTable() const
{
    return m_stack->currentWidget() == m_content;
}

void MasterListPage::followEmptiness(MasterDataNotifier &holder)
{
    // Both values are read again on either signal, because an empty list shows the table while
    // loading and the picture afterwards. The captured reference stays valid, as the connections
    // end with the holder or the page.
    const auto update = [this, &holder] { showEmptyState(holder.isListEmpty() && !holder.isListLoading()); };
    connect(&holder, &MasterDataNotifier::changed, this, update);
    connect(&holder, &MasterDataNotifier::listLoadingChanged, this, update);
    // Covers a holder whose list was settled before this page connected.
    update();
}

void MasterListPage::showEmptyState(bool empty)
{
    m_stack->setCurrentWidget(empty ? static_cast<QWidget *>(m_emptyState) : m_content);
}

void MasterListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing moves the focus; a page shown again leaves it where it was.
    if (m_shownOnce) return;
    m_shownOnce = true;
    m_search->lineEdit()->setFocus(Qt::OtherFocusReason);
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
