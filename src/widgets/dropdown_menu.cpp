/*
 * Builds a popup of a search box, a busy bar and a stack that shows either the list or the empty
 * state. New items and a changed filter both go to the model and then through showRows(), which
 * picks the current row, the page and the height. The keyboard stays in the search box, whose keys
 * eventFilter() turns into moves in the list. A click and Enter both end in chooseRow(), which
 * emits chosen() and leaves the menu open.
 */
#include "widgets/dropdown_menu.h"

#include "core/theme.h"
#include "platform/screen_util.h"
#include "utility/constant.h"
#include "widgets/field_box.h"
#include "widgets/lottie_widget.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{

// Builds the page for a list without rows, the animation above its text. The returned widget owns
// both, and its size hint sets the menu's height in fitHeight().
QWidget *emptyState(QWidget *parent)
{
    auto *empty = new QWidget(parent);
    auto *animation = new LottieWidget(QStringLiteral(":/assets/empty.json"), empty);
    const int side = qRound(ScreenUtil::w(80));
    animation->setFixedSize(side, side);
    auto *text = new QLabel(QStringLiteral("Data Kosong"), empty);
    text->setObjectName(QStringLiteral("emptyText"));
    text->setFont(Constant::sansNormal());
    auto *layout = new QVBoxLayout(empty);
    layout->addWidget(animation, 0, Qt::AlignHCenter);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    return empty;
}

} // namespace

DropdownMenu::DropdownMenu(QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("dropdownMenu"));
    // Closing, by Escape or by a click outside, also deletes the menu, so a plain pointer to it
    // must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto *searchBox = new FieldBox(this);
    m_search = new QLineEdit(searchBox);
    m_search->setObjectName(QStringLiteral("dropdownSearch"));
    m_search->setFrame(false);
    m_search->setStyleSheet(FieldBox::lineEditStyleSheet());
    m_search->setFont(Constant::sansNormal());
    // The filter sees each key before the line edit does, so Up, Down, Enter and Escape can be
    // taken out of the typing.
    m_search->installEventFilter(this);
    searchBox->contentLayout()->setContentsMargins(10, 6, 10, 6);
    searchBox->contentLayout()->addWidget(m_search);

    m_model = new DropdownListModel(this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("dropdownList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFont(Constant::sansNormal());
    // A click on a row must not take the focus from the search box, where all keys are handled.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true); // rows are laid out without measuring each one
    m_list->setStyleSheet(
        QStringLiteral("QListView::item { padding: 6px 8px; color: black; background: transparent; }"
                       "QListView::item:selected { background: %1; color: black; padding: 6px 8px; }")
            .arg(Theme::primary(50).name()));
    m_list->setModel(m_model);

    m_empty = emptyState(this);
    m_busy = new QProgressBar(this);
    // An empty range makes the bar run without showing a percentage.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setMaximumHeight(4);

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(m_list);
    m_pages->addWidget(m_empty);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(searchBox);
    layout->addWidget(m_busy);
    layout->addWidget(m_pages, 1);

    connect(m_search, &QLineEdit::textChanged, this, &DropdownMenu::applyFilter);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { chooseRow(index.row()); });
}

void DropdownMenu::setItems(std::shared_ptr<const DropdownEntries> entries, bool loading)
{
    // Stored before showRows(), which reads it to choose the page and the bar.
    m_loading = loading;
    m_model->setEntries(std::move(entries));
    showRows();
}

void DropdownMenu::applyFilter()
{
    m_model->setFilter(m_search->text());
    showRows();
}

void DropdownMenu::showRows()
{
    // The model reset has left the list without a current row; making the first one current lets
    // Enter work at once.
    if (m_model->rowCount() > 0) m_list->setCurrentIndex(m_model->index(0));
    m_busy->setVisible(m_loading);
    // While items are loading, no rows does not yet mean no data, so the blank list stays up
    // instead of the empty state.
    m_pages->setCurrentWidget(m_model->rowCount() == 0 && !m_loading ? m_empty : m_list);
    fitHeight();
}

void DropdownMenu::fitHeight()
{
    const int margins = layout()->contentsMargins().top() + layout()->contentsMargins().bottom();
    int content = m_search->parentWidget()->sizeHint().height() + layout()->spacing() + margins;
    // Asks m_loading and not the bar's visibility, as a child does not count as visible until the
    // menu itself is shown.
    if (m_loading) content += m_busy->maximumHeight() + layout()->spacing();
    // The row count is capped at 350 because rows count as at least one pixel each, so more could
    // not fit: 10,000 rows of 30 pixels ask for 350 * 30 + 4 = 10,504, cut to 350 below. With no
    // rows the size hint is -1, raised to 1, and the list asks for 1 * 1 + 4 = 5.
    if (m_pages->currentWidget() == m_empty)
        content += m_empty->sizeHint().height();
    else
        content += std::clamp(m_model->rowCount(), 1, maxHeight) * std::max(1, m_list->sizeHintForRow(0)) + 4;
    setFixedHeight(std::min(maxHeight, content));
}

void DropdownMenu::popupUnder(QWidget *anchor)
{
    setFixedWidth(anchor->width());
    // A popup is a window of its own, so it is placed in global coordinates. Under an anchor 40
    // pixels high whose top is at 100, it starts at 142.
    move(anchor->mapToGlobal(QPoint(0, anchor->height() + 2)));
    show();
    m_search->setFocus(Qt::PopupFocusReason);
}

QStringList DropdownMenu::visibleTexts() const
{
    return m_model->shownTexts();
}

bool DropdownMenu::showsEmptyState() const
{
    return m_pages->currentWidget() == m_empty;
}

bool DropdownMenu::showsLoading() const
{
    return m_loading;
}

void DropdownMenu::chooseRow(int row)
{
    // The receiver needs the entry, not the row: if the filter shows entries 3 and 7, row 1 emits
    // 7. Without a current row the row is -1, entryAt() gives -1 and nothing is emitted.
    const int entry = m_model->entryAt(row);
    if (entry >= 0) emit chosen(entry);
}

bool DropdownMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_search || event->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const int step = key->key() == Qt::Key_Down ? 1 : -1;
        // Stops at both ends: on the last of 5 rows Down stays at 4. The inner max keeps the upper
        // bound at 0 for an empty list, since std::clamp must not get an upper bound below the
        // lower one.
        const int row =
            std::clamp(m_list->currentIndex().row() + step, 0, std::max(0, m_model->rowCount() - 1));
        if (m_model->rowCount() > 0) m_list->setCurrentIndex(m_model->index(row));
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chooseRow(m_list->currentIndex().row());
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}
