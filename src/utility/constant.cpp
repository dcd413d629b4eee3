/*
 * Supplies fixed colours and builds fonts on request. The text styles go through adaptedFont,
 * which turns text units into a pixel size, so a font already handed out keeps its size until the
 * style is asked for again.
 */
#include "utility/constant.h"

#include "utility/adaptive_text.h"

#include <QtMath>
#include <algorithm>

QColor Constant::fieldBackground()
{
    return QColor(0xF0, 0xF3, 0xF4);
}
QColor Constant::fieldBackgroundDisabled()
{
    return QColor(0xE3, 0xBF, 0xBF);
}
QColor Constant::grey()
{
    return QColor(0x76, 0x76, 0x76);
}
QColor Constant::red()
{
    return QColor(0xFE, 0x68, 0x62);
}
QColor Constant::green()
{
    return QColor(0x04, 0xC3, 0x5C);
}

QFont Constant::adaptedFont(const QString &family, double textUnits, QFont::Weight weight)
{
    QFont font(family);
    // QFont accepts only pixel sizes above zero, so a very small screen scale is held at 1.
    font.setPixelSize(std::max(1, qRound(adaptedTextSize(textUnits))));
    font.setWeight(weight);
    return font;
}

QFont Constant::normal()
{
    return adaptedFont(poppins, 6.5);
}
QFont Constant::title()
{
    return adaptedFont(poppins, 10, QFont::Bold);
}
QFont Constant::slideTitle()
{
    return adaptedFont(poppins, 12, QFont::Bold);
}
QFont Constant::subtitle()
{
    return adaptedFont(poppins, 7.5, QFont::Medium);
}
QFont Constant::sansNormal()
{
    return adaptedFont(ptSans, 6.5);
}
QFont Constant::sansSlideTitle()
{
    return adaptedFont(ptSans, 12, QFont::Bold);
}
QFont Constant::sansSubtitle()
{
    return adaptedFont(ptSans, 7.5, QFont::Medium);
}
// Follows sansSubtitle, so a change there changes the menu titles too.
QFont Constant::sansTitleMenu()
{
    return sansSubtitle();
}
QFont Constant::sansSubTitleMenu()
{
    return adaptedFont(ptSans, 6, QFont::Medium);
}
QFont Constant::fieldLabel()
{
    return adaptedFont(ptSans, 7);
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QStringList &Constant::jenisLaporan()
{
    static const QStringList kinds{QStringLiteral("DETAIL"), QStringLiteral("REKAP")};
    return kinds;
}
