#pragma once
// Checks social-network access tokens. A production deployment plugs in a verifier that asks
// the network; the desktop default accepts the tokens of our local social-network stand-in.

#include <optional>
#include <string>

namespace wokaroo::server {

class SocialVerifier {
 public:
  virtual ~SocialVerifier() = default;
  // The stable user identity behind a valid token, or nothing.
  virtual std::optional<std::string> verify(const std::string& token) const = 0;
};

// Tokens of the form "local-social:<user-id>:<mac>", where <user-id> is 1-64 characters of
// A-Z a-z 0-9 - _ and <mac> is the lowercase hex HMAC-SHA-256 of "local-social:<user-id>" under
// the shared secret. The identity is "local:<user-id>".
class LocalSocialVerifier final : public SocialVerifier {
 public:
  explicit LocalSocialVerifier(std::string secret) : secret_(std::move(secret)) {}
  std::optional<std::string> verify(const std::string& token) const override;

 private:
  std::string secret_;
};

// Issues a token that LocalSocialVerifier with the same secret accepts.
std::string makeLocalSocialToken(const std::string& secret, const std::string& userId);

}  // namespace wokaroo::server
