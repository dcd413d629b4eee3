#pragma once

#include <QSize>

// Design units against a 690 x 360 canvas: sizes given in design units scale with the window.
class ScreenUtil
{
public:
    static constexpr double designWidth = 690.0;
    static constexpr double designHeight = 360.0;

    static void setWindowSize(QSize size);
    static QSize windowSize();

    static double scaleWidth();  // window width / 690
    static double scaleHeight(); // max(window height, 700) / 360
    static double scaleText();   // equals the horizontal unit
    static double scaleRadius(); // the smaller of the horizontal and vertical units

    static double w(double units) { return units * scaleWidth(); }
    static double h(double units) { return units * scaleHeight(); }
    static double sp(double units) { return units * scaleText(); }
    static double r(double units) { return units * scaleRadius(); }
};
