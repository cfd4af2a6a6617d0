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
  if (secret_.empty() || token.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  size_t sep = token.find(':', prefix.size());
  if (sep == std::string::npos) return std::nullopt;
  std::string userId = token.substr(prefix.size(), sep - prefix.size());
  if (!isUserId(userId)) return std::nullopt;
  std::string expected = hmacSha256Hex(secret_, prefix + userId);
  if (!equalSecrets(token.substr(sep + 1), expected)) return std::nullopt;
  return "local:" + userId;
}

std::string makeLocalSocialToken(const std::string& secret, const std::string& userId) {
  return std::string(kPrefix) + userId + ":" + hmacSha256Hex(secret, kPrefix + userId);
}

}  // namespace wokaroo::server
