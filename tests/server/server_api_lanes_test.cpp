// The Api in-process: which requests go to the hashing threads, which to the database's.

#include <gtest/gtest.h>

#include "Api.h"
#include "ServerProcess.h"
#include "SqliteStore.h"

namespace wokaroo::server {
namespace {

TEST(ApiLanes, EmailLoginsHandBackSlowWorkAndEveryV1CallGoesToTheDatabaseThreads) {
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
            bool store = true;  // on the database's threads, when not slow
        } cases[] = {
            {"POST", "/v1/login", R"({"type":"email","email":"a@b.c","pass":"secret"})", true},
            {"POST", "/v1/login", R"({"type":"device","device_id":"abcdefghijklmnop"})", false},
            {"POST", "/v1/login", R"({"type":"facebook","token":"t"})", false},
            {"POST", "/v1/login", R"(["email"])", false},
            {"POST", "/v1/login", "{", false},
            {"GET", "/v1/login", R"({"type":"email"})", false},
            {"POST", "/v1/records", R"({"type":"email"})", false},
            {"GET", "/v1/unknown", "", false},
            {"GET", "/game/wokaroo/version.json", "", false, false},
            {"GET", "/v1", "", false, false},
            {"GET", "/", "", false, false},
        };
        for (const auto& c : cases) {
            HttpRequest req;
            req.method = c.method;
            req.path = c.path;
            req.body = c.body;
            const HttpResponse res = api.handle(req);
            EXPECT_EQ(static_cast<bool>(res.slowWork), c.slow) << c.method << " " << c.path << " " << c.body;
            // The slow work is the login itself (the first one signs up).
            if (res.slowWork) {
                EXPECT_EQ(res.slowWork().status, 200);
            }
            EXPECT_EQ(api.usesStore(req), c.store) << c.method << " " << c.path;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wokaroo::server
