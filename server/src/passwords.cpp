/*
 * Turns passwords into salted PBKDF2 hashes, checks passwords against them, and makes tokens and
 * passwords from OpenSSL's random bytes. hashPassword writes the round count and the salt into its
 * result, so verifyPassword can repeat the derivation from the stored text alone, even after new
 * hashes have moved to another count. parsed() is the reader of that format and must change
 * together with hashPassword. No state is kept between calls.
 */
#include "passwords.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace bo
{

namespace
{

std::string hex(const unsigned char *data, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}

std::vector<unsigned char> unhex(const std::string &text)
{
    if (text.size() % 2) throw std::invalid_argument("odd hex");
    std::vector<unsigned char> out(text.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<unsigned char>(std::stoi(text.substr(i * 2, 2), nullptr, 16));
    return out;
}

std::vector<unsigned char> randomBytes(std::size_t size)
{
    std::vector<unsigned char> bytes(size);
    // Going on after a failure would leave the buffer zero-filled and the salt or token
    // predictable.
    if (RAND_bytes(bytes.data(), static_cast<int>(size)) != 1) throw std::runtime_error("RAND_bytes failed");
    return bytes;
}

std::vector<unsigned char> derive(const std::string &password, const std::vector<unsigned char> &salt,
                                  int rounds)
{
    // New keys have 32 bytes, so a stored key of another length cannot match in verifyPassword.
    std::vector<unsigned char> key(32);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), rounds, EVP_sha256(), static_cast<int>(key.size()),
                          key.data()) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return key;
}

} // namespace

std::string hashPassword(const std::string &password, int rounds)
{
    const auto salt = randomBytes(16);
    const auto key = derive(password, salt, rounds);
    return "pbkdf2-sha256$" + std::to_string(rounds) + "$" + hex(salt.data(), salt.size()) + "$" +
           hex(key.data(), key.size());
}

namespace
{
struct StoredHash {
    int rounds = 0;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> key;
};

std::optional<StoredHash> parsed(const std::string &stored)
{
    try {
        const auto a = stored.find('$');
        const auto b = stored.find('$', a + 1);
        const auto c = stored.find('$', b + 1);
        // All three are tested, since after a missing '$' npos + 1 wraps to 0 and the next search
        // may find an earlier one.
        if (a == std::string::npos || b == std::string::npos || c == std::string::npos) return {};
        if (stored.substr(0, a) != "pbkdf2-sha256") return {};
        StoredHash hash{std::stoi(stored.substr(a + 1, b - a - 1)), unhex(stored.substr(b + 1, c - b - 1)),
                        unhex(stored.substr(c + 1))};
        if (hash.rounds < 1) return {};
        return hash;
    } catch (const std::exception &) {
        // Bad digits, an odd hex length or a number out of range all mean the same to callers:
        // this is no hash.
        return {};
    }
}
} // namespace

bool isPasswordHash(const std::string &stored)
{
    return parsed(stored).has_value();
}

bool verifyPassword(const std::string &password, const std::string &stored)
{
    const std::optional<StoredHash> hash = parsed(stored);
    if (!hash) return false;
    const auto key = derive(password, hash->salt, hash->rounds);
    // The sizes are compared first because CRYPTO_memcmp reads key.size() bytes from both sides.
    // Its running time does not depend on where they differ.
    return key.size() == hash->key.size() && CRYPTO_memcmp(key.data(), hash->key.data(), key.size()) == 0;
}

std::string randomToken()
{
    const auto bytes = randomBytes(32);
    return hex(bytes.data(), bytes.size());
}

std::string sha256Hex(const std::string &data)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char *>(data.data()), data.size(), digest);
    return hex(digest, sizeof digest);
}

std::string randomPassword(int length)
{
    static const char alphabet[] = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    const std::size_t n = sizeof alphabet - 1;
    std::string out;
    while (static_cast<int>(out.size()) < length) {
        for (unsigned char byte : randomBytes(32)) {
            // With n = 55 and 256 % 55 = 36, bytes from 220 up are dropped, and the other 220 give
            // each character exactly four times. The outer loop draws more bytes when 32 were not
            // enough.
            if (byte >= 256 - (256 % n)) continue; // no modulo bias
            out.push_back(alphabet[byte % n]);
            if (static_cast<int>(out.size()) == length) break;
        }
    }
    return out;
}

} // namespace bo
