#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/native/Social.h"

namespace wok {

// The development secret shared with the game server's verifier of local tokens.
inline constexpr const char* kLocalSocialDevelopmentSecret = "wokaroo-local-social-development";

struct SocialStandInOptions {
    std::string documentsDir;               // where posted photos are read from
    std::string outboxDir;                  // where they are written to (e.g. <data dir>/social-outbox)
    std::string userId = "desktop-player";  // 1-64 of A-Z a-z 0-9 - _
    std::string secret = kLocalSocialDevelopmentSecret;
    bool refuseLogin = false;
    std::function<std::int64_t()> wallSeconds;  // seconds since 1970 UTC; a login needs it
    std::int64_t tokenLifetimeSeconds = 3600;   // the server takes at most a day
    // WOKAROO_SOCIAL_SECRET sets the secret, WOKAROO_SOCIAL_REFUSE=1 refuses logins.
    static SocialStandInOptions fromEnvironment(std::string documentsDir, std::string outboxDir);
};

// "local-social:<user-id>:<expires>:<hmac>", <expires> being Unix seconds in
// decimal and the hmac the lowercase hex HMAC-SHA-256 of
// "local-social:<user-id>:<expires>" under the secret; "" for a bad id.
std::string makeLocalSocialToken(const std::string& secret, const std::string& userId,
                                 std::int64_t expiresAt);

// A local social network for the desktop. Logins grant what is asked (or are
// refused, a setting) and issue tokens the game server's local verifier
// accepts. A posted photo is copied into the outbox with its message beside
// it; every request is logged by path, method and parameter names, never
// the token or the parameter values.
class SocialStandIn final : public Social {
public:
    using LogSink = std::function<void(const std::string&)>;
    explicit SocialStandIn(SocialStandInOptions options, LogSink log = {});

    bool isReady() const override { return true; }
    std::string accessToken() const override { return token_; }
    void login(const std::vector<std::string>& permissions, SocialListener listener) override;
    void request(const std::string& path, const std::string& method, const SocialParams& params) override;
    void poll(double nowMs) override;

    SocialStandInOptions& options() { return opt_; }
    void logout() { token_.clear(); }

private:
    void log(const std::string& line) const;
    void postPhoto(const SocialParams& params);

    SocialStandInOptions opt_;
    LogSink log_;
    std::string token_;
    struct Pending {
        SocialEvent event;
        SocialListener listener;
    };
    std::deque<Pending> pending_;
};

}  // namespace wok
