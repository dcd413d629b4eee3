#include "domain/client/http_client.h"
#include "domain/services/password_verifier.h"
#include "platform/platform.h"
#include "platform/screen_util.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace
{
// What a test may change for itself (platform fakes, shortened time-outs, another window size) is set back
// after it, so no test depends on the one before.
class ResetFakes final : public ::testing::EmptyTestEventListener
{
    // A change whose answer is lost is repeated at once: a failure shows as fast as the test expects
    // it. The tests of the repeats set pauses of their own. A password verifier takes a thousand rounds
    // instead of the shipped 600,000 (a third of a second); the tests of the rounds set the shipped ones.
    void OnTestStart(const ::testing::TestInfo &) override
    {
        HttpClient::setRepeatPausesMs({1, 1, 1});
        PasswordVerifier::setRounds({1000, 1000, PasswordVerifier::shipped.maximum});
    }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        Platform::reset();
        HttpClient::setConnectTimeoutMs(HttpClient::defaultConnectTimeoutMs);
        HttpClient::setTransferTimeoutMs(HttpClient::defaultTransferTimeoutMs);
        ScreenUtil::setWindowSize(QSize(1366, 720));
    }
};
} // namespace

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
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetFakes);
    return RUN_ALL_TESTS();
}
