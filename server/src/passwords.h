#pragma once
#include <string>

namespace bo
{

// PBKDF2-HMAC-SHA-256; the stored form is "pbkdf2-sha256$rounds$salt-hex$hash-hex".
std::string hashPassword(const std::string &password, int rounds);
bool verifyPassword(const std::string &password, const std::string &stored);
// Whether `stored` has the form of a hash (a locked account's "!" has not).
bool isPasswordHash(const std::string &stored);
// 256 random bits as 64 hex digits.
std::string randomToken();
// Lower-case hex SHA-256, how tokens are kept in the database.
std::string sha256Hex(const std::string &data);
// A readable random password (letters and digits).
std::string randomPassword(int length);

} // namespace bo
