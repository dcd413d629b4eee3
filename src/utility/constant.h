#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

// The named colours and text styles of the screens. Text styles are computed from the current
// screen units on each call, so they follow the window size.
class Constant
{
public:
    static QColor fieldBackground();         // input boxes
    static QColor fieldBackgroundDisabled(); // disabled input boxes
    static QColor grey();                    // search icon, heading row of list tables
    static QColor red();                     // error toasts, DeleteButton
    static QColor green();                   // success toasts

    static QFont normal();           // Poppins 6.5
    static QFont title();            // Poppins bold 10
    static QFont slideTitle();       // Poppins bold 12
    static QFont subtitle();         // Poppins medium 7.5
    static QFont sansNormal();       // PT Sans 6.5
    static QFont sansSlideTitle();   // PT Sans bold 12
    static QFont sansSubtitle();     // PT Sans medium 7.5
    static QFont sansTitleMenu();    // same as sansSubtitle
    static QFont sansSubTitleMenu(); // PT Sans medium 6
    static QFont fieldLabel();       // PT Sans 7: labels above input boxes and their text

    // Report kinds offered by the report pages.
    static const QStringList &jenisLaporan();

    // A font of `family` at `textUnits` adapted text units with the given weight.
    static QFont adaptedFont(const QString &family, double textUnits, QFont::Weight weight = QFont::Normal);

    static inline const QString poppins = QStringLiteral("Poppins");
    static inline const QString ptSans = QStringLiteral("PT Sans");
};
