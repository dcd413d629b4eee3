#pragma once

#include <QString>

// Slow salted one-way hash of a password, stored as
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
class PasswordVerifier
{
public:
    // New verifiers; older ones with fewer rounds still match and are replaced at the next login.
    static constexpr int iterations = 600000;
    // A stored verifier outside these counts is a mismatch: far more rounds would hold the
    // computation for many seconds.
    static constexpr int minimumIterations = 100000;
    static constexpr int maximumIterations = 2000000;

    // Both take a fraction of a second: call them on a worker.
    static QString create(const QString &password);
    // False for a mismatch and for a verifier that cannot be read.
    static bool matches(const QString &password, const QString &verifier);
};
