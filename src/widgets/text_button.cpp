/*
 * Styles a QPushButton as bare caption text, with a faint background under the pointer or the
 * focus as its only frame.
 */
#include "widgets/text_button.h"

#include "utility/constant.h"

TextButton::TextButton(const QString &caption, const QColor &colour, QWidget *parent)
    : QPushButton(caption, parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFont(Constant::subtitle());
    setAutoDefault(true); // Enter presses the focused button, also outside dialogs
    // #14000000 puts the alpha first: 0x14 is 20 of 255, about 8 % black.
    setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                 " padding: 6px 16px; }"
                                 "QPushButton:hover, QPushButton:focus { background: #14000000; }")
                      .arg(colour.name()));
}
