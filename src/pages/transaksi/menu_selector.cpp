/*
 * Shows the stock-count menu and turns clicks and keys into two signals, continueRequested and
 * startRequested. Two flags decide what can be pressed: m_running shows the red bar, and the cards
 * open only when m_statusKnown is set and no count runs. Both setters end in showCards, so they
 * may be called in either order. The widget starts no count itself; the receiver of the signals
 * does.
 */
#include "pages/transaksi/menu_selector.h"

#include "platform/screen_util.h"
#include "utility/constant.h"
#include "widgets/kit_icon.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Builds a square card with its picture above the caption. The picture takes 0.6 of the side, so a
// card of 120 pixels gets an icon of 72. The card has no parent yet; it gets one when its layout
// is installed on the selector.
QToolButton *startCard(const QString &caption, const QString &picture)
{
    auto *card = new QToolButton;
    card->setText(caption);
    card->setIcon(QIcon(picture));
    card->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    card->setFocusPolicy(Qt::StrongFocus);
    card->setCursor(Qt::PointingHandCursor);
    card->setFont(Constant::subtitle());
    const QSize size(int(ScreenUtil::w(120)), int(ScreenUtil::h(120)));
    card->setFixedSize(size);
    card->setIconSize(size * 0.6);
    card->setStyleSheet(
        QStringLiteral("QToolButton { background: white; border: 1px solid #dddddd; "
                       "border-radius: 8px; } QToolButton:focus { border: 2px solid #e53935; } "
                       "QToolButton:disabled { color: #9e9e9e; }"));
    return card;
}

} // namespace

MenuSelector::MenuSelector(QWidget *parent) : QWidget(parent)
{
    m_runningBar = new QPushButton(QStringLiteral("Ada Stock Opname Yang Sedang Berjalan.."));
    m_runningBar->setIcon(KitIcon::chevronRight(Qt::white));
    m_runningBar->setLayoutDirection(Qt::RightToLeft); // the chevron at the right end
    m_runningBar->setFixedSize(int(ScreenUtil::w(240)), int(ScreenUtil::h(30)));
    m_runningBar->setFocusPolicy(Qt::StrongFocus);
    m_runningBar->setCursor(Qt::PointingHandCursor);
    m_runningBar->setStyleSheet(
        QStringLiteral("QPushButton { background: #e53935; color: white; border: none; border-radius: 5px; } "
                       "QPushButton:focus { border: 2px solid black; }"));
    m_runningBar->hide();

    m_toko = startCard(QStringLiteral("Toko"), QStringLiteral(":/assets/toko.png"));
    m_return = startCard(QStringLiteral("Return"), QStringLiteral(":/assets/return.png"));
    // Until the page reports the server's answer, both cards stay disabled, for mouse and keyboard
    // alike.
    setStartEnabled(false);

    auto *cards = new QHBoxLayout;
    cards->addStretch();
    cards->addWidget(m_toko);
    cards->addSpacing(int(ScreenUtil::w(10)));
    cards->addWidget(m_return);
    cards->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_runningBar, 0, Qt::AlignHCenter);
    layout->addSpacing(int(ScreenUtil::h(10)));
    layout->addLayout(cards);
    layout->addStretch();

    connect(m_runningBar, &QPushButton::clicked, this, &MenuSelector::continueRequested);
    connect(m_toko, &QToolButton::clicked, this, [this] { emit startRequested(QStringLiteral("TOKO")); });
    connect(m_return, &QToolButton::clicked, this, [this] { emit startRequested(QStringLiteral("RETURN")); });
}

void MenuSelector::setRunning(bool running)
{
    m_running = running;
    m_runningBar->setVisible(running);
    showCards();
}

void MenuSelector::setStartEnabled(bool enabled)
{
    m_statusKnown = enabled;
    showCards();
}

void MenuSelector::showCards()
{
    // While a count runs, a new one cannot start: the red bar offers the running one instead.
    const bool startable = m_statusKnown && !m_running;
    m_toko->setEnabled(startable);
    m_return->setEnabled(startable);
}

// While the status is unknown and no count is shown as running, neither branch applies and the
// focus stays where it was, so a call made before the server's answer has to be repeated after it.
void MenuSelector::takeFocus()
{
    if (m_running)
        m_runningBar->setFocus(Qt::OtherFocusReason);
    else if (m_toko->isEnabled())
        m_toko->setFocus(Qt::OtherFocusReason);
}

void MenuSelector::keyPressEvent(QKeyEvent *event)
{
    // A focused button that does not handle Enter itself passes the key up to this widget, which
    // then clicks the button for it. Both the main Enter key and the one on the keypad count.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        for (QAbstractButton *button :
             std::initializer_list<QAbstractButton *>{m_runningBar, m_toko, m_return})
            if (button->hasFocus()) return button->click();
    }
    // 1 and 2 start a count, as the cards are ordered.
    QAbstractButton *card = event->key() == Qt::Key_1   ? m_toko
                            : event->key() == Qt::Key_2 ? m_return
                                                        : nullptr;
    // A digit whose card is disabled, or one pressed with a modifier such as Ctrl+1, starts
    // nothing and goes on to the base class like other keys.
    if (card && card->isEnabled() && !event->modifiers()) return card->click();
    QWidget::keyPressEvent(event);
}
