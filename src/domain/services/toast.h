#pragma once

#include <QString>
#include <QStringList>

// Short notifications near the top edge of the window: green for success, red for an error.
class Toast
{
public:
    static void success(const QString &text);
    static void error(const QString &text);

    // The texts of the cards on screen now, top to bottom.
    static QStringList visibleTexts();
};
