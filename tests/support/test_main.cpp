#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gmock/gmock.h>

// Every test program runs on the offscreen platform with its own config and documents folders,
// so no test touches the real session file or the user's documents.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + QStringLiteral("/Documents")).toUtf8());
    qunsetenv("BACKOFFICE_SERVER_URL");

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("backoffice"));
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
