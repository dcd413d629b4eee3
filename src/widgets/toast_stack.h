#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;

// The toast cards near the top edge of a window, stacked top to bottom in the order they came.
class ToastStack
{
public:
    static void show(QWidget *host, const QString &text, const QColor &colour);
    static QStringList visibleTexts(QWidget *host);
};
