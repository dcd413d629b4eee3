/*
 * Saves content under a name in the documents folder and passes the path to the platform's opener,
 * with an outcome that tells a failed save from a failed opening.
 */
#include "domain/services/document_saver.h"

#include "platform/platform.h"

#include <QSaveFile>

QString DocumentSaver::pathOf(const QString &fileName)
{
    return Platform::documentsFolder().path() + QLatin1Char('/') + fileName;
}

DocumentSaver::Outcome DocumentSaver::saveThenOpen(const QString &fileName, const QByteArray &content)
{
    const QString path = pathOf(fileName);
    QSaveFile file(path);
    // commit() must come last, as only it replaces the target; a short write stops the chain
    // before that.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return Outcome::notSaved;
    return Platform::fileOpener().open(path) ? Outcome::opened : Outcome::notOpened;
}
