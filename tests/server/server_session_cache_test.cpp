// Sessions kept by the Api between requests: honoured until their expiry, looked up again after a
// minute, and never kept when not found.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "Api.h"
#include "ServerProcess.h"
#include "SessionCache.h"
#include "SqliteStore.h"

namespace wokaroo::server {
namespace {

// Checks session caching at two levels: SessionCache alone, with times passed in as plain numbers,
// and a whole Api over a real SQLite file, with a clock the test steps by hand. The Api test
// follows tokens from login to /v1/records to see when a kept session stops being honoured. This
// shared session expires at 1000, so cases kept at 100 meet only the one-minute rule.
const SessionMatch kSession{.player = {.id = 7, .publicId = "pub-7"}, .expiresAt = 1000};

TEST(SessionCache, AKeptSessionHoldsUntilItsExpiryAndForAMinuteAfterItsCheck) {
    struct Case {
        std::int64_t keptAt, askedAt;
        bool found;
    } cases[] = {
        {100, 100, true}, {100, 159, true},   {100, 160, false},  // looked up again after 60 s
        {950, 999, true}, {950, 1000, false},                     // the session's own expiry
        {100, 99, false},                                         // a clock set back
    };
    for (const auto& c : cases) {
        SessionCache cache;
        cache.keep("h", kSession, c.keptAt);
        const auto p = cache.find("h", c.askedAt);
        EXPECT_EQ(p.has_value(), c.found) << "kept at " << c.keptAt << ", asked at " << c.askedAt;
        if (p) {
            EXPECT_EQ(p->publicId, "pub-7");
        } else {
            // Asking again at keptAt would hit if the entry were still there, so a miss shows that
            // the failed find dropped it: kept at 100 and asked at 160, it is gone even for 100.
            EXPECT_FALSE(cache.find("h", c.keptAt)) << "a stale session is let go";
        }
    }
    SessionCache cache;
    EXPECT_FALSE(cache.find("h", 100));
    cache.keep("h", kSession, 100);
    EXPECT_FALSE(cache.find("other", 100));
}

TEST(SessionCache, KeepsAtMostItsCapacity) {
    SessionCache cache(16);  // one a shard
    for (int i = 0; i < 1000; ++i) cache.keep("h" + std::to_string(i), kSession, 100);
    int kept = 0;
    for (int i = 0; i < 1000; ++i) kept += cache.find("h" + std::to_string(i), 100).has_value();
    // Which keys survive depends on how they spread over the shards, so only bounds are checked.
    EXPECT_GE(kept, 1);
    EXPECT_LE(kept, 16);
    cache.keep("again", kSession, 100);
    EXPECT_TRUE(cache.find("again", 100)) << "the newest is kept";
}

class SteppedClock final : public Clock {
public:
    std::int64_t nowSeconds() const override { return t; }
    std::int64_t t = 1800000000;
};

TEST(SessionCache, TheApiRefusesAnExpiredSessionAndOneDeletedByHandWithinAMinute) {
    ASSERT_TRUE(cryptoInit());
    const auto dir = testing::makeTempDir("sessions");
    const std::string db = (dir / "db.sqlite").string();
    {
        SqliteStore store(db);
        SteppedClock clock;
        LocalSocialVerifier social("", clock);
        PasswordHasher hasher(PasswordHashLimits{});
        Api api(ApiServices{store, social, clock, hasher, 3600, dir.string()});
        auto login = [&] {
            HttpRequest req{.method = "POST", .path = "/v1/login"};
            req.body = R"({"type":"device","device_id":"abcdefghijklmnop"})";
            const HttpResponse res = api.handle(req);
            EXPECT_EQ(res.status, 200) << res.body;
            return nlohmann::json::parse(res.body).at("SessionToken").get<std::string>();
        };
        auto readWith = [&](const std::string& token) {
            HttpRequest req{.method = "GET", .path = "/v1/records"};
            req.authorization = "Bearer " + token;
            return api.handle(req).status;
        };

        const std::int64_t start = clock.t;
        const std::string expiring = login();
        EXPECT_EQ(readWith(expiring), 200);
        // The last lookup is far older than a minute here, so this read goes to the database again
        // and its result is kept afresh. At 3600 that entry is only 1 s old, so the 401 comes from
        // the expiry alone.
        clock.t = start + 3599;
        EXPECT_EQ(readWith(expiring), 200);
        clock.t = start + 3600;
        EXPECT_EQ(readWith(expiring), 401) << "kept past its expiry";

        const std::string removed = login();
        EXPECT_EQ(readWith(removed), 200);
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
        // Deleted over a second connection, so the Api is not told and its kept entry stays.
        ASSERT_EQ(sqlite3_exec(raw, "DELETE FROM sessions", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        clock.t += 59;
        EXPECT_EQ(readWith(removed), 200) << "kept for a minute";
        // Now 60 s after the lookup. The hit at 59 s must not restart the minute, or this read
        // would find an entry 1 s old and pass.
        clock.t += 1;
        EXPECT_EQ(readWith(removed), 401) << "looked up again after a minute";
        EXPECT_EQ(readWith(removed), 401);

        // A token not found is not kept: once it exists it works at once.
        const std::string fresh = login();
        EXPECT_EQ(readWith(fresh), 200);
    }
    // The block above has ended by now, so the store is destroyed before its file is removed.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wokaroo::server
