/*
 * Derives per-user file paths from Qt's generic config and data locations, creating the program's
 * folder on every call before returning a path.
 */
#include "platform/app_paths.h"

#include <QDir>
#include <QStandardPaths>

QString AppPaths::configFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/backoffice");
    // Also creates missing parents, and succeeds when the folder already exists.
    QDir().mkpath(folder);
    return folder;
}

QString AppPaths::sessionFile()
{
    return configFolder() + QStringLiteral("/session.ini");
}
QString AppPaths::settingsFile()
{
    return configFolder() + QStringLiteral("/backoffice.ini");
}

QString AppPaths::dataFolder()
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/backoffice");
    QDir().mkpath(folder);
    return folder;
}
