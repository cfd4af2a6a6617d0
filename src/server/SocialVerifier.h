#pragma once
// Checks social-network access tokens. A production deployment plugs in a verifier that asks
// the network; the desktop default accepts the tokens of our local social-network stand-in.

#include <cstdint>
#include <optional>
#include <string>

#include "Week.h"

namespace wokaroo::server {

class SocialVerifier {
public:
    virtual ~SocialVerifier() = default;
    // The stable user identity behind a valid token, or nothing.
    virtual std::optional<std::string> verify(const std::string& token) const = 0;
};

// Tokens of the form "local-social:<user-id>:<expires>:<mac>", where <user-id> is 1-64
// characters of A-Z a-z 0-9 - _, <expires> the Unix time in decimal after which the token is
// refused, and <mac> the lowercase hex HMAC-SHA-256 of "local-social:<user-id>:<expires>" under
// the shared secret. A token whose expiry lies more than kMaxLifetimeSeconds ahead is refused
// too. The identity is "local:<user-id>". An empty secret refuses every token.
class LocalSocialVerifier final : public SocialVerifier {
public:
    static constexpr std::int64_t kMaxLifetimeSeconds = 24 * 3600;

    LocalSocialVerifier(std::string secret, const Clock& clock) : secret_(std::move(secret)), clock_(clock) {}
    std::optional<std::string> verify(const std::string& token) const override;

private:
    std::string secret_;
    const Clock& clock_;
};

// Issues a token that LocalSocialVerifier with the same secret accepts until expiresAt.
std::string makeLocalSocialToken(const std::string& secret, const std::string& userId,
                                 std::int64_t expiresAt);

}  // namespace wokaroo::server
