#pragma once

#include <QString>

// Slow salted one-way hash of a password, stored as
// "pbkdf2-sha256$<rounds>$<salt base64>$<hash base64>".
class PasswordVerifier
{
public:
    struct Rounds {
        // New verifiers; older ones with fewer rounds still match and are replaced at the next login.
        int forNew;
        // A stored verifier outside these counts is a mismatch: far more rounds would hold the
        // computation for many seconds.
        int minimum;
        int maximum;
    };
    static constexpr Rounds shipped{600000, 100000, 2000000};

    // The rounds in force: the shipped ones unless a test has set cheaper ones. Set them only
    // while no verifier is being made or checked.
    static Rounds rounds();
    static void setRounds(Rounds rounds);

    // Both take a fraction of a second: call them on a worker.
    static QString create(const QString &password);
    // False for a mismatch and for a verifier that cannot be read.
    static bool matches(const QString &password, const QString &verifier);
};
