/*
 * Checks how the session is stored: plain values under fixed keys in an INI file, and the password
 * as a salted PBKDF2 verifier. The tests write through SharedPreferencesService and look at the
 * file themselves, or put a verifier straight into the file and ask verifyPassword about it. The
 * session file is shared by the tests, so it is cleared before each one. The rounds of
 * PasswordVerifier are shared state too, so a test that depends on the shipped limits sets them
 * first.
 */
#include "domain/services/password_verifier.h"
#include "domain/services/shared_preferences_service.h"
#include "platform/app_paths.h"
#include "support/run_task.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>
#include <openssl/evp.h>

using testsupport::runTask;

namespace
{

// A verifier of `password` with `rounds` rounds, as an older or a hand-edited session holds it.
QString verifierWithRounds(const QString &password, int rounds)
{
    const QByteArray salt = "0123456789abcdef";
    const QByteArray secret = password.toUtf8();
    // PKCS5_PBKDF2_HMAC writes into this buffer and does not grow it, so it must have its full
    // size beforehand: 32 bytes, the length of a SHA-256 digest.
    QByteArray hash(32, '\0');
    // The password is hashed as given, without upper-casing, so callers must pass it in upper case
    // for verifyPassword to match it.
    PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                      reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), rounds,
                      EVP_sha256(), int(hash.size()), reinterpret_cast<unsigned char *>(hash.data()));
    // The four fields are separated by '$', which Base64 does not use, so splitting gives back
    // exactly scheme, rounds, salt and hash.
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(rounds)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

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
    // The "-" of an empty store is not a verifier, so even an empty password does not match it.
    EXPECT_FALSE(runTask(session.verifyPassword("")));
    EXPECT_FALSE(runTask(session.verifyPassword("anything")));
}

TEST_F(SessionTest, ValuesAreStoredUnderTheirKeys)
{
    session.setToken("tok");
    session.setRefreshToken("ref");
    session.setUserID("KASIR1");
    session.setLevel("2");
    // Reading through a separate QSettings pins the key names themselves; the getters alone would
    // also pass if a key were renamed on both sides.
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
    runTask(session.setPassword("RaHasia9"));
    const QString verifier = session.getPassword();
    EXPECT_TRUE(verifier.startsWith("pbkdf2-sha256$"));
    EXPECT_FALSE(verifier.contains("RaHasia9", Qt::CaseInsensitive));
    QFile file(AppPaths::sessionFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole file is searched in upper case, so a copy of the password in any spelling and
    // under any key would be found.
    EXPECT_FALSE(file.readAll().toUpper().contains("RAHASIA9"));

    for (const char *same : {"RaHasia9", "rahasia9", "RAHASIA9"})
        EXPECT_TRUE(runTask(session.verifyPassword(same))) << same;
    // The entry with a trailing space shows that input is not trimmed before it is compared;
    // "rahasia" shows that a prefix is not enough.
    for (const char *other : {"rahasia", "rahasia9 ", "", "RAHASIA0"})
        EXPECT_FALSE(runTask(session.verifyPassword(other))) << other;
}

TEST_F(SessionTest, EachLoginGetsItsOwnSaltAndEnoughIterations)
{
    EXPECT_EQ(PasswordVerifier::shipped.forNew, 600000);
    EXPECT_EQ(PasswordVerifier::shipped.minimum, 100000);
    EXPECT_EQ(PasswordVerifier::shipped.maximum, 2000000);
    // The rounds may have been set differently before this test, and create() must use 600000 here
    // for the check of the second field.
    PasswordVerifier::setRounds(PasswordVerifier::shipped);
    const QString first = PasswordVerifier::create("X");
    const QString second = PasswordVerifier::create("X");
    // The password is the same both times, so the difference comes from the salt; both verifiers
    // must still match.
    EXPECT_NE(first, second);
    EXPECT_EQ(first.split('$').at(1), "600000");
    EXPECT_TRUE(PasswordVerifier::matches("X", first));
    EXPECT_TRUE(PasswordVerifier::matches("X", second));
}

TEST_F(SessionTest, AVerifierThatCannotBeReadIsAMismatch)
{
    const QString good = PasswordVerifier::create("PW");
    const QStringList parts = good.split('$');
    // Apart from the bare password, each entry takes a good verifier and spoils one field: rounds
    // that are no number, rounds of 1, another scheme, a salt that is not Base64, a hash too short
    // (8 Base64 characters hold at most 6 bytes, not 32), and a missing hash.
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
        // The temporary QSettings is destroyed at the end of the statement, which writes the value
        // out before verifyPassword reads it.
        QSettings(AppPaths::sessionFile(), QSettings::IniFormat).setValue("PASSWORD", verifier);
        EXPECT_FALSE(runTask(session.verifyPassword("PW"))) << verifier.toStdString();
    }
}

TEST_F(SessionTest, OlderVerifiersStillMatchButRoundsOutsideTheLimitsDoNot)
{
    PasswordVerifier::setRounds(PasswordVerifier::shipped);
    // 120000 is below the 600000 used for new verifiers but within 100000 to 2000000, so it
    // matches. The other two lie one step outside either limit.
    const std::vector<std::pair<int, bool>> cases = {{120000, true}, {2000001, false}, {99999, false}};
    for (const auto &[rounds, matches] : cases) {
        // The hash is correct for its rounds in each case, so a mismatch can only come from the
        // limits.
        QSettings(AppPaths::sessionFile(), QSettings::IniFormat)
            .setValue("PASSWORD", verifierWithRounds("PW", rounds));
        EXPECT_EQ(runTask(session.verifyPassword("pw")), matches) << rounds;
    }
}

TEST_F(SessionTest, ClearAllRemovesEveryKeyAlsoOthers)
{
    session.setToken("tok");
    runTask(session.setPassword("x"));
    // This key is written around the service, so clearAll must empty the file and not just remove
    // the keys it knows.
    QSettings(AppPaths::sessionFile(), QSettings::IniFormat).setValue("SOMETHING_ELSE", "1");
    session.clearAll();
    EXPECT_EQ(session.getToken(), "-");
    EXPECT_EQ(session.getPassword(), "-");
    EXPECT_TRUE(QSettings(AppPaths::sessionFile(), QSettings::IniFormat).allKeys().isEmpty());
}

TEST_F(SessionTest, TheSessionFileIsReadableAndWritableByItsOwnerOnly)
{
    // With the old file gone, setToken has to create it, so the permissions checked are those of a
    // newly made file.
    QFile::remove(AppPaths::sessionFile());
    session.setToken("secret-token");
    const auto permissions = QFile::permissions(AppPaths::sessionFile());
    // The mask leaves just the group and other bits, and none of them may be set; the owner's bits
    // are checked on their own below.
    EXPECT_EQ(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                             QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
    EXPECT_TRUE(permissions & QFileDevice::WriteOwner);
}

} // namespace
