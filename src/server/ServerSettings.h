#pragma once
// Settings of a server run: command line first, then environment, then defaults.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Crypto.h"
#include "HttpFront.h"
#include "Throttle.h"

namespace wokaroo::server {

// Development secret of the local social-network stand-in, used only when the server is started
// with --development-social and WOKAROO_SOCIAL_SECRET is not set.
inline constexpr const char* kDevelopmentSocialSecret = "wokaroo-local-social-development";

struct ServerSettings {
    std::string dbPath;     // a SQLite file or a postgresql:// URI
    bool createDb = false;  // --create: a missing database file is created, else refused
    int dbPoolSize = 16;    // --db-pool: PostgreSQL connections of this instance
    std::string contentDir;
    FrontSettings front;             // address, port, threads, connection and time limits
    std::string socialSecret;        // WOKAROO_SOCIAL_SECRET; empty: social logins are refused
    bool developmentSocial = false;  // --development-social: the development secret stands in
    std::int64_t sessionTtlSeconds = 30LL * 24 * 3600;
    PasswordHashLimits passwordLimits;
    LoginLimits loginLimits;
    bool trustForwardedFor = false;  // --trust-forwarded-for: behind a proxy that sets it
};

struct AwardSettings {
    std::string dbPath;
    std::optional<std::string> week;
};

struct MigrateSettings {
    std::string from;  // SQLite file
    std::string to;    // postgresql:// URI
};

// Parses the server's command line (see main.cpp) and the environment (WOKAROO_SOCIAL_SECRET,
// WOKAROO_PWHASH_OPS, WOKAROO_PWHASH_MEM_KIB). Error text on failure.
std::optional<std::string> parseServerSettings(const std::vector<std::string>& args, ServerSettings& out);
// Parses "--db FILE [--week ID]" of the award-week command.
std::optional<std::string> parseAwardSettings(const std::vector<std::string>& args, AwardSettings& out);
// Parses "--from FILE --to URI" of the migrate command.
std::optional<std::string> parseMigrateSettings(const std::vector<std::string>& args, MigrateSettings& out);

}  // namespace wokaroo::server
