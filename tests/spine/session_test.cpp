#include "domain/services/password_verifier.h"
#include "domain/services/shared_preferences_service.h"
#include "platform/app_paths.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace
{

class SessionTest : public ::testing::Test
{
protected:
    void SetUp() override { session.clearAll(); }
    SharedPreferencesService session;
};

TEST_F(SessionTest, AFreshStoreReadsHyphenForEveryKey)
{
    EXPECT_EQ(session.getToken(), "-");
    EXPECT_EQ(session.getRefreshToken(), "-");
    EXPECT_EQ(session.getUserID(), "-");
    EXPECT_EQ(session.getLevel(), "-");
    EXPECT_EQ(session.getPassword(), "-");
    EXPECT_FALSE(session.verifyPassword(""));
    EXPECT_FALSE(session.verifyPassword("anything"));
}

TEST_F(SessionTest, ValuesAreStoredUnderTheirKeys)
{
    session.setToken("tok");
    session.setRefreshToken("ref");
    session.setUserID("KASIR1");
    session.setLevel("2");
    const QSettings file(AppPaths::sessionFile(), QSettings::IniFormat);
    EXPECT_EQ(file.value("TOKEN").toString(), "tok");
    EXPECT_EQ(file.value("REFRESH_TOKEN").toString(), "ref");
    EXPECT_EQ(file.value("USER_ID").toString(), "KASIR1");
    EXPECT_EQ(file.value("LEVEL").toString(), "2");
    EXPECT_EQ(session.getToken(), "tok");
    EXPECT_EQ(session.getLevel(), "2");
}

TEST_F(SessionTest, PasswordIsKeptOnlyAsAVerifierComparedInUpperCase)
{
    session.setPassword("RaHasia9");
    const QString verifier = session.getPassword();
    EXPECT_TRUE(verifier.startsWith("pbkdf2-sha256$"));
    EXPECT_FALSE(verifier.contains("RaHasia9", Qt::CaseInsensitive));
    QFile file(AppPaths::sessionFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().toUpper().contains("RAHASIA9"));

    for (const char *same : {"RaHasia9", "rahasia9", "RAHASIA9"})
        EXPECT_TRUE(session.verifyPassword(same)) << same;
    for (const char *other : {"rahasia", "rahasia9 ", "", "RAHASIA0"})
        EXPECT_FALSE(session.verifyPassword(other)) << other;
}

TEST_F(SessionTest, EachLoginGetsItsOwnSaltAndEnoughIterations)
{
    const QString first = PasswordVerifier::create("X");
    const QString second = PasswordVerifier::create("X");
    EXPECT_NE(first, second);
    EXPECT_GE(first.split('$').at(1).toInt(), 100000);
    EXPECT_TRUE(PasswordVerifier::matches("X", first));
    EXPECT_TRUE(PasswordVerifier::matches("X", second));
}

TEST_F(SessionTest, AVerifierThatCannotBeReadIsAMismatch)
{
    const QString good = PasswordVerifier::create("PW");
    const QStringList parts = good.split('$');
    const QStringList broken = {
        "PW",
        "pbkdf2-sha256$abc$" + parts[2] + "$" + parts[3],
        "pbkdf2-sha256$1$" + parts[2] + "$" + parts[3],
        "md5$" + parts[1] + "$" + parts[2] + "$" + parts[3],
        "pbkdf2-sha256$" + parts[1] + "$!!!$" + parts[3],
        "pbkdf2-sha256$" + parts[1] + "$" + parts[2] + "$c2hvcnQ=",
        parts.mid(0, 3).join('$'),
    };
    for (const QString &verifier : broken) {
        QSettings(AppPaths::sessionFile(), QSettings::IniFormat).setValue("PASSWORD", verifier);
        EXPECT_FALSE(session.verifyPassword("PW")) << verifier.toStdString();
    }
}

TEST_F(SessionTest, ClearAllRemovesEveryKeyAlsoOthers)
{
    session.setToken("tok");
    session.setPassword("x");
    QSettings(AppPaths::sessionFile(), QSettings::IniFormat).setValue("SOMETHING_ELSE", "1");
    session.clearAll();
    EXPECT_EQ(session.getToken(), "-");
    EXPECT_EQ(session.getPassword(), "-");
    EXPECT_TRUE(QSettings(AppPaths::sessionFile(), QSettings::IniFormat).allKeys().isEmpty());
}

TEST_F(SessionTest, TheSessionFileIsReadableAndWritableByItsOwnerOnly)
{
    QFile::remove(AppPaths::sessionFile());
    session.setToken("secret-token");
    const auto permissions = QFile::permissions(AppPaths::sessionFile());
    EXPECT_EQ(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                             QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
    EXPECT_TRUE(permissions & QFileDevice::WriteOwner);
}

} // namespace
