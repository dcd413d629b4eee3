/*
 * Builds a dialog filter from bare extensions and reports a cancelled dialog as nullopt.
 */
#include "core/system_file_chooser.h"

#include <QFileDialog>

std::optional<QString> SystemFileChooser::chooseFile(QWidget *parent, const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    // The extensions png and jpg give "Gambar (*.png *.jpg)".
    const QString filter = QStringLiteral("Gambar (%1)").arg(patterns.join(QLatin1Char(' ')));
    const QString file = QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
    if (file.isEmpty()) return std::nullopt;
    return file;
}
