/*
 * Keeps no list of its own: the cards are found among the host's children, and the visible ones
 * are laid out again whenever one is added or dismissed.
 */
#include "widgets/toast_stack.h"

#include "widgets/toast_card.h"

namespace
{
constexpr int topMargin = 16;
constexpr int spacing = 8;

QList<ToastCard *> cardsOf(QWidget *host)
{
    QList<ToastCard *> cards;
    for (ToastCard *card : host->findChildren<ToastCard *>(QString(), Qt::FindDirectChildrenOnly))
        if (card->isVisible()) cards << card;
    return cards;
}

void layoutCards(QWidget *host)
{
    int top = topMargin;
    for (ToastCard *card : cardsOf(host)) {
        card->move((host->width() - card->width()) / 2, top);
        top += card->height() + spacing;
    }
}
} // namespace

void ToastStack::show(QWidget *host, const QString &text, const QColor &colour)
{
    auto *card = new ToastCard(text, colour, host);
    // Queued, because dismissed() comes before the card closes; laid out at once, the leaving card
    // would still be visible and keep its place.
    QObject::connect(
        card, &ToastCard::dismissed, host, [host] { layoutCards(host); }, Qt::QueuedConnection);
    card->show();
    card->raise();
    layoutCards(host);
}

QStringList ToastStack::visibleTexts(QWidget *host)
{
    QStringList texts;
    for (ToastCard *card : cardsOf(host))
        texts << card->text();
    return texts;
}
