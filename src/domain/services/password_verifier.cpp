/*
 * Turns a password into a text that describes its own hash, and checks passwords against such
 * texts. Creation draws a random salt and derives a key with PBKDF2; checking reads salt and round
 * count back from the text, derives again and compares. As the count travels in the text, changing
 * the count for new verifiers leaves the stored ones checkable within the limits.
 */
#include "domain/services/password_verifier.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace
{
const QString scheme = QStringLiteral("pbkdf2-sha256");
constexpr int saltLength = 16;
constexpr int hashLength = 32;
PasswordVerifier::Rounds inForce = PasswordVerifier::shipped;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray secret = password.toUtf8();
    QByteArray hash(hashLength, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()),
                                     int(salt.size()), iterations, EVP_sha256(), hashLength,
                                     reinterpret_cast<unsigned char *>(hash.data()));
    // The empty result marks a failed derivation; matches rejects it by its size.
    return ok == 1 ? hash : QByteArray();
}
} // namespace

PasswordVerifier::Rounds PasswordVerifier::rounds()
{
    return inForce;
}

void PasswordVerifier::setRounds(Rounds rounds)
{
    inForce = rounds;
}

QString PasswordVerifier::create(const QString &password)
{
    QByteArray salt(saltLength, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), saltLength) != 1)
        qFatal("No random source for the password salt");
    const int rounds = inForce.forNew;
    const QByteArray hash = derive(password, salt, rounds);
    // Base64 has no dollar sign, so splitting at it gives back exactly these four parts.
    return QStringList{scheme, QString::number(rounds), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(hash.toBase64())}
        .join(QLatin1Char('$'));
}

bool PasswordVerifier::matches(const QString &password, const QString &verifier)
{
    const QStringList parts = verifier.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != scheme) return false;
    bool numeric = false;
    const int rounds = parts.at(1).toInt(&numeric);
    // Checked before deriving: with the shipped limits, a stored count of 5000000 is refused
    // without computing anything.
    if (!numeric || rounds < inForce.minimum || rounds > inForce.maximum) return false;
    const auto salt =
        QByteArray::fromBase64Encoding(parts.at(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto expected =
        QByteArray::fromBase64Encoding(parts.at(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !expected || salt.decoded.isEmpty() || expected.decoded.size() != hashLength) return false;
    const QByteArray actual = derive(password, salt.decoded, rounds);
    // The size check comes first because the comparison reads 32 bytes from both sides; its time
    // does not depend on where they differ.
    return actual.size() == hashLength &&
           CRYPTO_memcmp(actual.constData(), expected.decoded.constData(), hashLength) == 0;
}
