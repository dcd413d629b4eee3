#pragma once

#include <QObject>
#include <QString>

// Carries the result of one side sheet to the coroutine awaiting it. It outlives the sheet's
// widgets, so the awaiting coroutine is resumed even when the window goes away first.
class SideSheetResult : public QObject
{
    Q_OBJECT
public:
    void deliver(const QString &text) { emit finished(text); }

signals:
    void finished(const QString &text);
};
