#pragma once

#include <QColor>
#include <QPushButton>
#include <optional>

// A filled button with rounded corners (radius 5) and a white centred caption, 18 vertical units
// high and 60 horizontal units wide unless a width (pixels) is given. Pressing shows a light
// orange ripple. Connect to clicked().
//
//   auto *save = new CustomButton("Simpan", Theme::primary());
class CustomButton : public QPushButton
{
    Q_OBJECT
public:
    CustomButton(const QString &caption, const QColor &colour, QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    // Width in pixels; nothing: 60 horizontal units.
    void setButtonWidth(std::optional<double> width);

    static const QColor rippleColour; // 0xFFFFE6DA

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};
