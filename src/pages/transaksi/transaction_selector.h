#pragma once

#include <QList>
#include <QWidget>

class PictureCard;

// The kind selector of the transaction page: a grey panel with one card per kind in a centred
// row. A card is chosen by a click, by Tab and Enter, or by its number key 1 to 4.
class TransactionSelector : public QWidget
{
    Q_OBJECT
public:
    explicit TransactionSelector(QWidget *parent = nullptr);

    const QList<PictureCard *> &cards() const { return m_cards; }

signals:
    // The position of the chosen kind in TransaksiKind::all().
    void chosen(int kind);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QList<PictureCard *> m_cards;
};
