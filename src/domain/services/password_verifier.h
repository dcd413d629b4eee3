#pragma once

#include <QString>

// Slow salted one-way hash of a password, stored as
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
class PasswordVerifier
{
public:
    static constexpr int iterations = 120000;

    static QString create(const QString &password);
    // False for a mismatch and for a verifier that cannot be read.
    static bool matches(const QString &password, const QString &verifier);
};
