/*
 * Holds the shades of the primary colour and puts the main one into the application's palette.
 */
#include "core/theme.h"

#include <QApplication>
#include <QPalette>

const std::map<int, QColor> &Theme::swatch()
{
    // Built once on first use, so the returned reference stays valid for later callers.
    static const std::map<int, QColor> shades = {
        {50, QColor(0xFD, 0xF1, 0xE1)},  {100, QColor(0xFB, 0xDB, 0xB3)}, {200, QColor(0xF8, 0xC4, 0x80)},
        {300, QColor(0xF5, 0xAC, 0x4D)}, {400, QColor(0xF3, 0x9A, 0x27)}, {500, QColor(0xF1, 0x88, 0x01)},
        {600, QColor(0xEF, 0x80, 0x01)}, {700, QColor(0xED, 0x75, 0x01)}, {800, QColor(0xEB, 0x6B, 0x01)},
        {900, QColor(0xE7, 0x58, 0x00)},
    };
    return shades;
}

QColor Theme::primary(int shade)
{
    const auto found = swatch().find(shade);
    // An unlisted shade falls back to 500: primary(550) gives the same colour as primary(500).
    return found != swatch().end() ? found->second : swatch().at(500);
}

void Theme::apply(QApplication &app)
{
    // Starts from the current palette, so roles not set here keep their colours.
    QPalette palette = app.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, primary());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    app.setPalette(palette);
}
