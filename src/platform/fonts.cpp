/*
 * Loads the bundled font files into Qt's application font database once per process and remembers
 * the family name for documents. Asking for that name triggers the loading, so callers need no set
 * order.
 */
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <QTextStream>

namespace
{

QString g_documentFamily;

int registerFont(const QString &path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) QTextStream(stderr) << "font not registered: " << path << Qt::endl;
    return id;
}

} // namespace

void Fonts::registerAll()
{
    static bool registered = false;
    if (registered) return;
    // Set before loading, so a font that fails is reported once and not tried again.
    registered = true;
    const QStringList screenFonts{
        QStringLiteral(":/assets/fonts/Poppins_400Regular.ttf"),
        QStringLiteral(":/assets/fonts/Poppins_500Medium.ttf"),
        QStringLiteral(":/assets/fonts/Poppins_700Bold.ttf"),
        QStringLiteral(":/assets/fonts/PTSans-Regular.ttf"),
        QStringLiteral(":/assets/fonts/PTSans-Bold.ttf"),
    };
    for (const QString &path : screenFonts)
        registerFont(path);
    const int documentId = registerFont(QStringLiteral(":/assets/tahoma-reguler.ttf"));
    registerFont(QStringLiteral(":/assets/tahoma-bold.ttf"));
    // Only the regular file supplies the name; if it fails to register, the name stays empty.
    if (documentId >= 0) g_documentFamily = QFontDatabase::applicationFontFamilies(documentId).value(0);
}

QString Fonts::documentFamily()
{
    registerAll();
    return g_documentFamily;
}
