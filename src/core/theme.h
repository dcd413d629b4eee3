#pragma once

#include <QColor>
#include <map>

class QApplication;

// The orange primary swatch; its 500 shade is the main colour of buttons and highlights.
class Theme
{
public:
    static QColor primary(int shade = 500);
    static const std::map<int, QColor> &swatch();
    static void apply(QApplication &app);
};
