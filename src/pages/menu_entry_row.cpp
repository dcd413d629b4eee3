/*
 * Draws one clickable menu row: texts on the left, then an arrow for a group and a shortcut hint
 * once one is set. The labels let mouse events through, so the row itself handles them and emits
 * clicked() for a left press that is released inside it. The highlight flag governs both the
 * painted background and the label colours, which have to change together.
 */
#include "pages/menu_entry_row.h"

#include "core/theme.h"
#include "platform/screen_util.h"
#include "utility/constant.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
const QColor titleColour(0x21, 0x21, 0x21);
const QColor subtitleColour(0x75, 0x75, 0x75);

QLabel *plainLabel(const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Keeps Qt from reading a text that looks like markup as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    label->setFocusPolicy(Qt::NoFocus);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
} // namespace

MenuEntryRow::MenuEntryRow(Kind kind, const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_title(title)
{
    setObjectName(QStringLiteral("menuEntry:") + title);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover); // repaint on enter and leave for the hover shade

    auto *row = new QHBoxLayout(this);
    const int indent = kind == Kind::subEntry ? qRound(ScreenUtil::w(12)) : qRound(ScreenUtil::w(6));
    row->setContentsMargins(indent, qRound(ScreenUtil::h(3)), qRound(ScreenUtil::w(5)),
                            qRound(ScreenUtil::h(3)));
    row->setSpacing(4);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_titleLabel = plainLabel(title, Constant::sansTitleMenu(), this);
    texts->addWidget(m_titleLabel);
    // A sub-entry shows its title only; a subtitle passed for it is ignored.
    if (kind != Kind::subEntry) {
        m_subtitleLabel = plainLabel(subtitle, Constant::sansSubTitleMenu(), this);
        texts->addWidget(m_subtitleLabel);
    }
    row->addLayout(texts, 1);

    if (kind == Kind::group) {
        m_arrow = plainLabel(QString(), Constant::sansTitleMenu(), this);
        m_arrow->setWordWrap(false);
        row->addWidget(m_arrow, 0, Qt::AlignVCenter);
        // Gives the arrow its first symbol, so the label must exist by now: without one,
        // setExpanded does nothing.
        setExpanded(false);
    }
    // Comes last so that it reaches the labels created above.
    applyColours();
}

void MenuEntryRow::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted) return;
    m_highlighted = highlighted;
    applyColours();
    // The palettes recolour only the labels; the background is drawn in paintEvent and needs its
    // own repaint.
    update();
}

void MenuEntryRow::setExpanded(bool expanded)
{
    if (m_arrow) m_arrow->setText(expanded ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"));
}

void MenuEntryRow::setShortcutHint(const QString &hint)
{
    // The label is made on the first call and reused later, so repeated calls replace the text
    // instead of adding labels. It lands at the right end, after a group's arrow.
    if (!m_hint) {
        m_hint = plainLabel(QString(), Constant::sansSubTitleMenu(), this);
        m_hint->setObjectName(QStringLiteral("menuShortcutHint"));
        m_hint->setWordWrap(false);
        static_cast<QHBoxLayout *>(layout())->addWidget(m_hint, 0, Qt::AlignVCenter);
        // A label created now has missed the earlier colouring and would not match a row that is
        // already highlighted.
        applyColours();
    }
    m_hint->setText(hint);
}

QString MenuEntryRow::shortcutHint() const
{
    return m_hint ? m_hint->text() : QString();
}

void MenuEntryRow::applyColours()
{
    const auto colour = [](QLabel *label, const QColor &text) {
        if (!label) return;
        // Starting from the label's own palette changes the text colour and leaves its other
        // colours alone.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, text);
        label->setPalette(palette);
    };
    colour(m_titleLabel, m_highlighted ? Qt::white : titleColour);
    colour(m_subtitleLabel, m_highlighted ? Qt::white : subtitleColour);
    // The arrow keeps its grey even on a highlighted row.
    colour(m_arrow, subtitleColour);
    colour(m_hint, m_highlighted ? Qt::white : subtitleColour);
}

void MenuEntryRow::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    update();
}

void MenuEntryRow::mouseReleaseEvent(QMouseEvent *event)
{
    // The flag is reset before clicked() is emitted, and no member is used afterwards, so slots
    // find the row already back in its unpressed state.
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void MenuEntryRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The highlight wins over hovering; pressing and hovering share one lighter shade.
    if (m_highlighted)
        painter.fillRect(rect(), Theme::primary());
    else if (m_pressed || underMouse())
        painter.fillRect(rect(), Theme::primary(50));
}
