/*
 * Offers the entries of TransaksiKind::all() as cards and reports a choice as its position in that
 * array. A click and a number key end in the same chosen signal, so the array's order fixes both
 * the cards and their keys.
 */
#include "pages/transaksi/transaction_selector.h"

#include "pages/transaksi/transaksi_kind.h"
#include "platform/screen_util.h"
#include "utility/constant.h"
#include "widgets/picture_card.h"

#include <QHBoxLayout>
#include <QKeyEvent>

namespace
{
constexpr double cardSide = 120;
constexpr double pictureSide = 70;
constexpr double cardSpacing = 5;
} // namespace

TransactionSelector::TransactionSelector(QWidget *parent) : QWidget(parent)
{
    // A plain QWidget leaves its background unpainted; with this Qt fills it with the Window
    // colour set below.
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
    setPalette(grey);
    setFocusPolicy(Qt::StrongFocus);

    auto *row = new QHBoxLayout(this);
    row->setSpacing(qRound(ScreenUtil::w(cardSpacing)));
    row->addStretch(1);
    // Both sides use the width scale, so the card stays square at any window proportions.
    const QSize size(qRound(ScreenUtil::w(cardSide)), qRound(ScreenUtil::w(cardSide)));
    const auto &kinds = TransaksiKind::all();
    for (int i = 0; i < int(kinds.size()); ++i) {
        auto *card = new PictureCard(kinds[size_t(i)].picture, kinds[size_t(i)].caption, size,
                                     qRound(ScreenUtil::h(pictureSide)));
        card->setFont(Constant::adaptedFont(Constant::poppins, 8, QFont::Bold));
        connect(card, &PictureCard::clicked, this, [this, i] { emit chosen(i); });
        row->addWidget(card);
        m_cards << card;
    }
    row->addStretch(1);
}

void TransactionSelector::keyPressEvent(QKeyEvent *event)
{
    // The digit keys have consecutive codes: "2" gives 1, the second card, while "0" gives -1 and
    // "5" gives 4, which are outside the four cards and go on to QWidget.
    const int kind = event->key() - Qt::Key_1;
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (kind >= 0 && kind < m_cards.size()) {
            emit chosen(kind);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void TransactionSelector::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Ready for the number keys and for Tab to the first card.
    setFocus(Qt::OtherFocusReason);
}
