/*
 * Checks and issues signed local social tokens; both sides compute the MAC over the same text,
 * from the prefix through the expiry.
 */
#include "SocialVerifier.h"

#include "Crypto.h"
#include "Validation.h"

namespace wokaroo::server {

namespace {

constexpr const char* kPrefix = "local-social:";

// Ids of the local social provider: 1 to 64 characters of A-Z a-z 0-9 - _.
bool isUserId(const std::string& id) { return isIdText(id, 1, 64); }

}  // namespace

std::optional<std::string> LocalSocialVerifier::verify(const std::string& token) const {
    const std::string prefix = kPrefix;
    // compare yields non-zero for a token shorter than the prefix, so the later offsets stay in
    // range.
    if (secret_.empty() || token.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const size_t userEnd = token.find(':', prefix.size());
    if (userEnd == std::string::npos) return std::nullopt;
    const size_t expiryEnd = token.find(':', userEnd + 1);
    if (expiryEnd == std::string::npos) return std::nullopt;
    const std::string userId = token.substr(prefix.size(), userEnd - prefix.size());
    if (!isUserId(userId)) return std::nullopt;
    const auto expires = toInt(token.substr(userEnd + 1, expiryEnd - userEnd - 1));
    const std::int64_t now = clock_.nowSeconds();
    // With now = 1000, expiries from 1001 to 87400 pass.
    if (!expires || *expires <= now || *expires > now + kMaxLifetimeSeconds) return std::nullopt;
    // Hashes the token's own bytes, not the parsed values, so another spelling of the same expiry
    // needs its own MAC.
    const std::string expected = hmacSha256Hex(secret_, token.substr(0, expiryEnd));
    if (!equalSecrets(token.substr(expiryEnd + 1), expected)) return std::nullopt;
    return "local:" + userId;
}

// Checks nothing itself: a bad user id or an expiry over a day ahead gives a token that verify
// refuses.
std::string makeLocalSocialToken(const std::string& secret, const std::string& userId,
                                 std::int64_t expiresAt) {
    const std::string subject = kPrefix + userId + ":" + std::to_string(expiresAt);
    return subject + ":" + hmacSha256Hex(secret, subject);
}

}  // namespace wokaroo::server
