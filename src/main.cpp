/*
 * Starts the program: the server address is resolved and set before MyApp is built, and an error
 * there ends the run with its text on stderr and exit code 2, before any window shows.
 */
#include "app/main_window.h"
#include "app/my_app.h"
#include "platform/server_settings.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("backoffice"));
    QApplication::setApplicationDisplayName(QStringLiteral("Backoffice P.O.S"));

    const ServerSettings::Resolution server = ServerSettings::resolve(QApplication::arguments());
    if (!server.error.isEmpty()) {
        QTextStream(stderr) << server.error << Qt::endl;
        return 2;
    }
    ServerSettings::setBaseUrl(server.baseUrl);

    MyApp app(application);
    app.window().show();
    return application.exec();
}
