// The Api in-process: which requests go to the hashing threads.

#include <gtest/gtest.h>

#include "Api.h"
#include "ServerProcess.h"
#include "SqliteStore.h"

namespace wokaroo::server {
namespace {

TEST(ApiLanes, OnlyEmailLoginsGoToTheHashingThreads) {
  ASSERT_TRUE(cryptoInit());
  const auto dir = testing::makeTempDir("lanes");
  {
    SqliteStore store((dir / "db.sqlite").string());
    FixedClock clock(1800000000);
    LocalSocialVerifier social("", clock);
    PasswordHasher hasher(PasswordHashLimits{});
    Api api(ApiServices{store, social, clock, hasher, 3600, dir.string()});
    struct Case {
      const char* method;
      const char* path;
      const char* body;
      bool slow;
    } cases[] = {
        {"POST", "/v1/login", R"({"type":"email","email":"a@b.c","pass":"secret"})", true},
        {"POST", "/v1/login", R"({"type":"device","device_id":"abcdefghijklmnop"})", false},
        {"POST", "/v1/login", R"({"type":"facebook","token":"t"})", false},
        {"POST", "/v1/login", R"(["email"])", false},
        {"POST", "/v1/login", "{", false},
        {"GET", "/v1/login", R"({"type":"email"})", false},
        {"POST", "/v1/records", R"({"type":"email"})", false},
    };
    for (const auto& c : cases) {
      HttpRequest req;
      req.method = c.method;
      req.path = c.path;
      req.body = c.body;
      EXPECT_EQ(api.isSlow(req), c.slow) << c.method << " " << c.path << " " << c.body;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wokaroo::server
