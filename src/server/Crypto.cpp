/*
 * Wraps libsodium for random tokens, digests, secret comparison and password hashing, with binary
 * results returned as lower-case hex. cryptoInit has to succeed before the rest is used. Password
 * hashes and checks share one gate per hasher, which bounds the memory and threads they take at a
 * time.
 */
#include "Crypto.h"

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

#include <sodium.h>

namespace wokaroo::server {

namespace {

std::string toHex(const unsigned char* data, std::size_t n) {
    // sodium_bin2hex also writes a closing zero, so 32 bytes need 65 characters; pop_back then
    // leaves 64.
    std::string out(n * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), data, n);
    out.pop_back();
    return out;
}

}  // namespace

// sodium_init gives 0 at first, 1 when already done and -1 on failure, so repeated calls succeed.
bool cryptoInit() { return sodium_init() >= 0; }

std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    randombytes_buf(buf.data(), buf.size());
    return toHex(buf.data(), buf.size());
}

std::string sha256Hex(const std::string& text) {
    unsigned char out[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(out, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return toHex(out, sizeof out);
}

std::string hmacSha256Hex(const std::string& key, const std::string& message) {
    crypto_auth_hmacsha256_state st;
    crypto_auth_hmacsha256_init(&st, reinterpret_cast<const unsigned char*>(key.data()), key.size());
    crypto_auth_hmacsha256_update(&st, reinterpret_cast<const unsigned char*>(message.data()),
                                  message.size());
    unsigned char out[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_final(&st, out);
    return toHex(out, sizeof out);
}

bool equalSecrets(const std::string& a, const std::string& b) {
    // sodium_memcmp takes a single length, so sizes must match first; its time does not depend on
    // where the bytes differ.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// A counting gate: at most maxConcurrent hashes run at once.
struct PasswordHasher::Gate {
    std::mutex m;
    std::condition_variable cv;
    int free = 0;
};

namespace {
class GateLease {
public:
    explicit GateLease(std::mutex& m, std::condition_variable& cv, int& free) : m_(m), cv_(cv), free_(free) {
        std::unique_lock lock(m_);
        // The predicate is tested again after each wake-up, so a spurious one cannot take free
        // below zero.
        cv_.wait(lock, [&] { return free_ > 0; });
        --free_;
    }
    // Runs on a throw as well, so a failed hash still gives its slot back. The inner block unlocks
    // before a waiter is woken.
    ~GateLease() {
        {
            std::lock_guard lock(m_);
            ++free_;
        }
        cv_.notify_one();
    }

private:
    std::mutex& m_;
    std::condition_variable& cv_;
    int& free_;
};
}  // namespace

PasswordHasher::PasswordHasher(PasswordHashLimits limits) : limits_(limits), gate_(new Gate) {
    // A limit of zero or less becomes 1; otherwise every caller would wait forever.
    gate_->free = limits_.maxConcurrent > 0 ? limits_.maxConcurrent : 1;
}

PasswordHasher::~PasswordHasher() { delete gate_; }

std::string PasswordHasher::hash(const std::string& password) {
    GateLease lease(gate_->m, gate_->cv, gate_->free);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), limits_.ops, limits_.memBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return out;
}

bool PasswordHasher::verify(const std::string& storedHash, const std::string& password) {
    if (storedHash.empty() || storedHash.size() >= crypto_pwhash_STRBYTES) return false;
    GateLease lease(gate_->m, gate_->cv, gate_->free);
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace wokaroo::server
