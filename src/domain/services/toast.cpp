#include "domain/services/toast.h"

#include "app/overlay_host.h"
#include "widgets/toast_card.h"

#include <QTextStream>

namespace {
const QColor successColour(0x04, 0xC3, 0x5C);
const QColor errorColour(0xFE, 0x68, 0x62);
constexpr int topMargin = 16;
constexpr int spacing = 8;

QList<ToastCard *> cardsOf(QWidget *host)
{
    QList<ToastCard *> cards;
    for (ToastCard *card : host->findChildren<ToastCard *>(QString(), Qt::FindDirectChildrenOnly))
        if (card->isVisible())
            cards << card;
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

void show(const QString &text, const QColor &colour)
{
    QWidget *host = OverlayHost::widget();
    if (!host) {
        QTextStream(stderr) << text << Qt::endl;
        return;
    }
    auto *card = new ToastCard(text, colour, host);
    QObject::connect(card, &ToastCard::dismissed, host, [host] { layoutCards(host); }, Qt::QueuedConnection);
    card->show();
    card->raise();
    layoutCards(host);
}
} // namespace

void Toast::success(const QString &text) { show(text, successColour); }
void Toast::error(const QString &text) { show(text, errorColour); }

QStringList Toast::visibleTexts()
{
    QStringList texts;
    if (QWidget *host = OverlayHost::widget())
        for (ToastCard *card : cardsOf(host))
            texts << card->text();
    return texts;
}
