#pragma once
// The HTTP+JSON API under /v1/ and the game-server files under /game/wokaroo/.

#include <cstdint>
#include <string>

#include "Crypto.h"
#include "SocialVerifier.h"
#include "Store.h"
#include "Week.h"

namespace httplib {
class Server;
}

namespace wokaroo::server {

struct ApiServices {
  Store& store;
  const SocialVerifier& social;
  const Clock& clock;
  PasswordHasher& hasher;
  std::int64_t sessionTtlSeconds;
  std::string contentDir;
};

// Routes, limits, JSON error bodies and the one-line-per-request log on stderr.
void installApi(httplib::Server& server, ApiServices services, int threads);

}  // namespace wokaroo::server
