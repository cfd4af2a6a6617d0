#pragma once
// The HTTP+JSON API under /v1/ and the game-server files under /game/wokaroo/.

#include <cstdint>
#include <memory>
#include <string>

#include "Crypto.h"
#include "HttpMessage.h"
#include "SocialVerifier.h"
#include "Store.h"
#include "Throttle.h"
#include "Week.h"

namespace wokaroo::server {

struct ApiServices {
    Store& store;
    const SocialVerifier& social;
    const Clock& clock;
    PasswordHasher& hasher;
    std::int64_t sessionTtlSeconds;
    std::string contentDir;
    LoginLimits limits;
    bool trustForwardedFor = false;  // the client address is the last X-Forwarded-For entry
};

// Routes, limits and JSON error bodies.
class Api final : public RequestHandler {
public:
    explicit Api(ApiServices services);
    ~Api() override;

    // E-mail logins answer with slow work: they hash passwords.
    HttpResponse handle(const HttpRequest& request) override;
    // Record updates answer from the thread that committed them.
    void handleAsync(const HttpRequest& request, Reply reply) override;
    // Every /v1/ call: all of them read or write the database.
    bool usesStore(const HttpRequest& request) const override;
    void quiesce() override;

private:
    class Routes;
    std::unique_ptr<Routes> routes_;
};

}  // namespace wokaroo::server
