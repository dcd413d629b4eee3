#include "widgets/dropdown_menu.h"

#include "core/theme.h"
#include "platform/screen_util.h"
#include "utility/constant.h"
#include "widgets/field_box.h"
#include "widgets/lottie_widget.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{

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
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    m_search->setFont(Constant::sansNormal());
    m_search->installEventFilter(this);
    searchBox->contentLayout()->setContentsMargins(10, 6, 10, 6);
    searchBox->contentLayout()->addWidget(m_search);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("dropdownList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFont(Constant::sansNormal());
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformItemSizes(true);
    m_list->setStyleSheet(
        QStringLiteral("QListWidget::item { padding: 6px 8px; color: black; background: transparent; }"
                       "QListWidget::item:selected { background: %1; color: black; padding: 6px 8px; }")
            .arg(Theme::primary(50).name()));

    m_empty = emptyState(this);
    m_busy = new QProgressBar(this);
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
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { emit chosen(item->data(Qt::UserRole).toInt()); });
}

void DropdownMenu::setItems(const QStringList &texts, bool loading)
{
    m_texts = texts;
    m_loading = loading;
    applyFilter();
}

void DropdownMenu::applyFilter()
{
    const QString wanted = m_search->text().toLower();
    m_list->clear();
    for (int i = 0; i < m_texts.size(); ++i) {
        if (!m_texts[i].toLower().contains(wanted)) continue;
        auto *item = new QListWidgetItem(m_texts[i], m_list);
        item->setData(Qt::UserRole, i);
    }
    if (m_list->count() > 0) m_list->setCurrentRow(0);
    m_busy->setVisible(m_loading);
    m_pages->setCurrentWidget(m_list->count() == 0 && !m_loading ? m_empty : m_list);
    fitHeight();
}

void DropdownMenu::fitHeight()
{
    const int margins = layout()->contentsMargins().top() + layout()->contentsMargins().bottom();
    int content = m_search->parentWidget()->sizeHint().height() + layout()->spacing() + margins;
    if (m_loading) content += m_busy->maximumHeight() + layout()->spacing();
    if (m_pages->currentWidget() == m_empty)
        content += m_empty->sizeHint().height();
    else
        content += std::max(1, m_list->count()) * std::max(1, m_list->sizeHintForRow(0)) + 4;
    setFixedHeight(std::min(maxHeight, content));
}

void DropdownMenu::popupUnder(QWidget *anchor)
{
    setFixedWidth(anchor->width());
    move(anchor->mapToGlobal(QPoint(0, anchor->height() + 2)));
    show();
    m_search->setFocus(Qt::PopupFocusReason);
}

QStringList DropdownMenu::visibleTexts() const
{
    QStringList texts;
    for (int i = 0; i < m_list->count(); ++i)
        texts << m_list->item(i)->text();
    return texts;
}

bool DropdownMenu::showsEmptyState() const
{
    return m_pages->currentWidget() == m_empty;
}

bool DropdownMenu::showsLoading() const
{
    return m_loading;
}

void DropdownMenu::chooseCurrent()
{
    if (QListWidgetItem *item = m_list->currentItem()) emit chosen(item->data(Qt::UserRole).toInt());
}

bool DropdownMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_search || event->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const int step = key->key() == Qt::Key_Down ? 1 : -1;
        const int row = std::clamp(m_list->currentRow() + step, 0, std::max(0, m_list->count() - 1));
        m_list->setCurrentRow(row);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chooseCurrent();
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}
