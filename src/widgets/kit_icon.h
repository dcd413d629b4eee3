#pragma once

#include <QColor>
#include <QIcon>

// The few icons the kit draws itself (no icon font is shipped), in the given colour.
class KitIcon
{
public:
    static QIcon search(const QColor &colour);
    static QIcon calendar(const QColor &colour);
    static QIcon deleteForever(const QColor &colour);
    static QIcon arrowDropDown(const QColor &colour);
    static QIcon add(const QColor &colour);
    static QIcon addCard(const QColor &colour);
    static QIcon chevronLeft(const QColor &colour);
    static QIcon chevronRight(const QColor &colour);
    // A picture frame struck through: no picture to show.
    static QIcon imageNotSupported(const QColor &colour);
    static QIcon edit(const QColor &colour); // pencil
};
