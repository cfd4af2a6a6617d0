#pragma once
// Secrets: random tokens, token digests, password hashes. All libsodium.

#include <cstddef>
#include <string>

namespace wokaroo::server {

// Call once before any other function here; false when libsodium cannot start.
bool cryptoInit();

// n random bytes as lowercase hex.
std::string randomHex(std::size_t bytes);

// SHA-256 of the text as lowercase hex. Used for session tokens and device ids, which are
// already high-entropy, so a fast digest is enough to keep them out of the database in clear.
std::string sha256Hex(const std::string& text);

// HMAC-SHA-256 of message under key, as lowercase hex.
std::string hmacSha256Hex(const std::string& key, const std::string& message);

// Constant-time comparison of two texts.
bool equalSecrets(const std::string& a, const std::string& b);

struct PasswordHashLimits {
    unsigned long long ops = 2;
    std::size_t memBytes = 19u * 1024u * 1024u;
    int maxConcurrent = 4;  // bounds the memory that parallel logins can take
};

class PasswordHasher {
public:
    explicit PasswordHasher(PasswordHashLimits limits);
    ~PasswordHasher();
    PasswordHasher(const PasswordHasher&) = delete;
    PasswordHasher& operator=(const PasswordHasher&) = delete;

    // Argon2id in libsodium's self-describing string form (salt and limits included).
    std::string hash(const std::string& password);
    bool verify(const std::string& storedHash, const std::string& password);

private:
    struct Gate;
    PasswordHashLimits limits_;
    Gate* gate_;
};

}  // namespace wokaroo::server
