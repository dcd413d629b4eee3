#pragma once

#include <QByteArray>
#include <QString>

// Hands a file to the user: written into the documents folder, replacing any file of that name,
// then opened with the application the system associates with its type.
class DocumentSaver
{
public:
    enum class Outcome { opened, notSaved, notOpened };

    static QString pathOf(const QString &fileName);
    // Written aside and renamed into place, so a reader never sees half a file and a failed write
    // leaves the previous file whole.
    static Outcome saveThenOpen(const QString &fileName, const QByteArray &content);
};
