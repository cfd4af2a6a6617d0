#pragma once
// Settings of a server run: command line first, then environment, then defaults.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Crypto.h"
#include "HttpFront.h"

namespace wokaroo::server {

// Development secret of the local social-network stand-in. A deployment sets
// WOKAROO_SOCIAL_SECRET; the server warns at start while this default is in use.
inline constexpr const char* kDevelopmentSocialSecret = "wokaroo-local-social-development";

struct ServerSettings {
  std::string dbPath;
  std::string contentDir;
  FrontSettings front;  // address, port, threads, connection and time limits
  std::string socialSecret = kDevelopmentSocialSecret;
  bool socialSecretIsDefault = true;
  std::int64_t sessionTtlSeconds = 30LL * 24 * 3600;
  PasswordHashLimits passwordLimits;
};

struct AwardSettings {
  std::string dbPath;
  std::optional<std::string> week;
};

// Parses "--db FILE --port N --content DIR [--bind HOST] [--threads N]" and the environment
// (WOKAROO_SOCIAL_SECRET, WOKAROO_PWHASH_OPS, WOKAROO_PWHASH_MEM_KIB). Error text on failure.
std::optional<std::string> parseServerSettings(const std::vector<std::string>& args,
                                               ServerSettings& out);
// Parses "--db FILE [--week ID]" of the award-week command.
std::optional<std::string> parseAwardSettings(const std::vector<std::string>& args,
                                              AwardSettings& out);

}  // namespace wokaroo::server
