#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A white card with a picture above its caption that reacts to a click anywhere on it, and to
// Enter or Space while it has the keyboard focus (reached with Tab). Connect to clicked().
//
//   auto *card = new PictureCard(":/assets/toko.png", "Toko", QSize(120, 120), 70);
class PictureCard : public QAbstractButton
{
    Q_OBJECT
public:
    // `size` is the card's, `pictureSide` the picture's width and height, both in pixels.
    PictureCard(const QString &picture, const QString &caption, QSize size, int pictureSide,
                QWidget *parent = nullptr);

    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPixmap m_picture;
    int m_pictureSide;
};
