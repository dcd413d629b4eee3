/*
 * Runs the closed box and its menu on texts and indexes alone, leaving the items to the subclass.
 * A click or key reaches openMenu(), which fills a new menu from the stored entries; the chosen
 * index goes back through chooseIndex(). setItemTexts() may come before or during an opening,
 * since it both stores the entries and updates a menu that exists.
 */
#include "widgets/dropdown_base.h"

#include "platform/screen_util.h"
#include "utility/constant.h"
#include "widgets/dropdown_menu.h"
#include "widgets/field_box.h"
#include "widgets/kit_icon.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace
{

// The empty check is needed because all_of holds for empty text, which is what keys such as Shift
// or the arrows produce. Tab, Escape and other control characters fail isPrint().
bool isTypedText(const QString &text)
{
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar c) { return c.isPrint(); });
}

} // namespace

DropdownBase::DropdownBase(const QString &label, QWidget *parent)
    : LabelledBox(label, ScreenUtil::r(33), parent)
{
    setFocusPolicy(Qt::StrongFocus);
    box()->setLookEnabled(true);
    box()->setCursor(Qt::PointingHandCursor);
    box()->installEventFilter(this);

    m_text = new QLabel(placeholder, box());
    m_text->setObjectName(QStringLiteral("dropdownText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setFont(Constant::sansNormal());
    // With the width hint ignored, a long item text cannot widen the box.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto *arrow = new QLabel(box());
    const int side = qRound(ScreenUtil::sp(10));
    arrow->setPixmap(KitIcon::arrowDropDown(QColor(0, 0, 0, 138)).pixmap(side, side));

    box()->contentLayout()->setContentsMargins(10, 0, 6, 0);
    box()->contentLayout()->setSpacing(4);
    box()->contentLayout()->addWidget(m_text, 1);
    box()->contentLayout()->addWidget(arrow);
}

QString DropdownBase::shownText() const
{
    return m_text->text();
}

void DropdownBase::setShownText(const std::optional<QString> &text)
{
    m_text->setText(text.value_or(placeholder));
}

void DropdownBase::openMenu()
{
    // One menu at a time: m_menu is a QPointer and turns null once the menu object is destroyed,
    // and until then another call does nothing.
    if (!isEnabled() || m_menu) return;
    m_menu = new DropdownMenu(this);
    connect(m_menu, &DropdownMenu::chosen, this, [this](int index) {
        // Closed before the choice is passed on, because chooseIndex() can run the caller's
        // action, which should not start under an open menu.
        m_menu->close();
        chooseIndex(index);
    });
    m_menu->setItems(m_entries, m_loading);
    m_menu->popupUnder(box());
}

void DropdownBase::setItemTexts(QStringList texts, bool loading)
{
    // Prepared once here and shared by pointer, so openings do not rebuild the entries.
    m_entries = DropdownEntries::from(std::move(texts));
    m_loading = loading;
    if (m_menu) m_menu->setItems(m_entries, m_loading);
}

void DropdownBase::setSuffixButton(const QIcon &icon, std::function<void()> action, const QString &tooltip)
{
    // suffixButton() then stays null, so callers have to test it.
    if (icon.isNull()) return;
    m_suffix = new QToolButton(box());
    m_suffix->setObjectName(QStringLiteral("dropdownSuffixButton"));
    m_suffix->setIcon(icon);
    m_suffix->setToolTip(tooltip);
    m_suffix->setAutoRaise(true);
    m_suffix->setCursor(Qt::PointingHandCursor);
    // Position 1 lies between the text at 0 and the arrow, which moves to 2.
    box()->contentLayout()->insertWidget(1, m_suffix);
    if (action) connect(m_suffix, &QToolButton::clicked, this, std::move(action));
}

bool DropdownBase::eventFilter(QObject *watched, QEvent *event)
{
    // The filter watches the box itself, so a press that the suffix button handles does not open
    // the menu.
    if (watched == box() && event->type() == QEvent::MouseButtonPress) {
        openMenu();
        return true;
    }
    return LabelledBox::eventFilter(watched, event);
}

void DropdownBase::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Space is printable, so without its own case it would be typed into the search box.
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        openMenu();
        return;
    default:
        if (isTypedText(event->text())) {
            openMenu();
            // openMenu() leaves m_menu null when the drop-down is disabled, hence the test. If a
            // menu already exists, the text is added to its search.
            if (m_menu) m_menu->searchBox()->insert(event->text());
            return;
        }
        LabelledBox::keyPressEvent(event);
    }
}
