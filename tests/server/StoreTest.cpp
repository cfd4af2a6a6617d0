// The store in-process: what the HTTP tests cannot reach (clock, schema versions). The contract
// cases run on SQLite, or on PostgreSQL with WOKAROO_TEST_STORE=postgres.

#include <algorithm>
#include <atomic>
#include <climits>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "OpenStore.h"
#include "PgCluster.h"
#include "ServerProcess.h"
#include "SqliteStore.h"

namespace wokaroo::server {
namespace {

// Drives the store directly, without a server. Time is passed in as plain numbers, so expiry and
// counting windows are tested to the second without waiting. StoreContract opens a fresh database
// for each test through openStore, on SQLite or PostgreSQL, while StoreFile only provides a path,
// so that its test can open, close and alter the SQLite file itself. Two tests run many threads
// against the store, one of them through a second store on the same database.
class StoreContract : public ::testing::Test {
protected:
    void SetUp() override {
        if (testing::onPostgres()) {
            cluster_ = std::make_unique<testing::PgCluster>();
            db_ = cluster_->uri(cluster_->createDatabase());
        } else {
            db_ = (dir_ / "db.sqlite").string();
        }
        // The database is new, so create is set; the test with two stores opens the second one
        // without it.
        store_ = openStore({.db = db_, .create = true});
    }
    void TearDown() override {
        // The store goes first so that it is closed while its database still runs, then the
        // cluster, and the folder last. On SQLite cluster_ is empty and its reset does nothing.
        store_.reset();
        cluster_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_ = testing::makeTempDir("store");
    std::unique_ptr<testing::PgCluster> cluster_;
    std::string db_;
    std::unique_ptr<Store> store_;
};

// Holds no open store: the test opens and closes its own, so it decides when the file is free to
// be changed from outside.
class StoreFile : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_ = testing::makeTempDir("store");
    // Built from dir_, so it has to be declared after it.
    std::string path_ = (dir_ / "db.sqlite").string();
};

TEST_F(StoreContract, SessionsEndAtTheirExpiry) {
    Store& store = *store_;
    CredentialMatch m = store.findOrCreatePlayer(CredentialKind::Device, "d1", "", "pub1", 0);
    // The session expires at 1000 and is created at time 0.
    store.createSession("hash-a", m.player.id, 1000, 0);
    const auto found = store.playerForSession("hash-a", 999);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->player.publicId, "pub1");
    EXPECT_EQ(found->expiresAt, 1000);
    // The expiry is exclusive: found at 999, gone at 1000.
    EXPECT_FALSE(store.playerForSession("hash-a", 1000));
    // A later login sweeps expired sessions away without touching live ones.
    store.createSession("hash-b", m.player.id, 5000, 2000);
    // Asked as of time 0, when hash-a would still be valid by its expiry of 1000, so not finding
    // it shows that the row was deleted and not just skipped as expired.
    EXPECT_FALSE(store.playerForSession("hash-a", 0));
    EXPECT_TRUE(store.playerForSession("hash-b", 2000));
}

// A throttle rule returns the seconds to wait: 0 admits the attempt, anything else refuses it and
// is handed back as wait.
std::int64_t admitAll(const std::vector<ThrottleCount>&) { return 0; }

TEST_F(StoreContract, ThrottleCountsStartOverWhenTheirWindowHasPassed) {
    Store& store = *store_;
    // Makes one admitted attempt in a window of 100 s and returns the counter as it stands after
    // it.
    auto count = [&](const char* key, std::int64_t now) {
        return store.admitThrottled({{"scope", key, 100}}, now, admitAll).counts[0];
    };
    EXPECT_EQ(store.readThrottle("scope", "a").count, 0);
    EXPECT_EQ(count("a", 10).count, 1);
    // 99 s after the window began at 10, so this attempt still adds to it; since stays at 10 and
    // only lastAt moves.
    ThrottleCount c = count("a", 109);
    EXPECT_EQ(c.count, 2);
    EXPECT_EQ(c.since, 10);
    EXPECT_EQ(c.lastAt, 109);
    c = count("a", 110);  // the window of 100 s from 10 is over
    EXPECT_EQ(c.count, 1);
    EXPECT_EQ(c.since, 110);
    EXPECT_EQ(store.readThrottle("other", "a").count, 0);  // scopes are apart

    count("b", 110);
    store.clearThrottle("scope", "b");
    EXPECT_EQ(store.readThrottle("scope", "b").count, 0);
    EXPECT_EQ(store.readThrottle("scope", "a").count, 1);
    // Counters untouched for over a day are dropped by the next count.
    count("c", 110 + 24 * 3600);
    // a was last counted at 110, exactly 86400 s before, and is still kept. readThrottle takes no
    // time, so it reports the stored count although the 100 s window is long over.
    EXPECT_EQ(store.readThrottle("scope", "a").count, 1);
    // One second later a is 86401 s old, and counting c drops it.
    count("c", 111 + 24 * 3600);
    EXPECT_EQ(store.readThrottle("scope", "a").count, 0);
}

TEST_F(StoreContract, AThrottleRuleJudgesTheCountsBeforeTheAttemptAndARefusalCountsNothing) {
    Store& store = *store_;
    store.admitThrottled({{"s", "a", 100}}, 10, admitAll);
    std::vector<ThrottleCount> seen;
    // b is named before a, so the order of the counts shows that they follow the request and not
    // the key names.
    const ThrottleAdmission refused = store.admitThrottled({{"s", "b", 100}, {"s", "a", 100}}, 20,
                                                           [&](const std::vector<ThrottleCount>& c) {
                                                               seen = c;
                                                               return std::int64_t{7};
                                                           });
    EXPECT_EQ(refused.wait, 7);
    ASSERT_EQ(seen.size(), 2u);  // in the keys' order, as they stood
    EXPECT_EQ(seen[0].count, 0);
    EXPECT_EQ(seen[1].count, 1);
    EXPECT_EQ(seen[1].since, 10);
    // Both counters are as before the refused attempt: a keeps its 1 and b has none.
    EXPECT_EQ(store.readThrottle("s", "a").count, 1);
    EXPECT_EQ(store.readThrottle("s", "b").count, 0);

    // The same attempt under a rule that admits. The counts returned include it: b goes from 0 to
    // 1, a from 1 to 2.
    const ThrottleAdmission admitted = store.admitThrottled({{"s", "b", 100}, {"s", "a", 100}}, 20, admitAll);
    EXPECT_EQ(admitted.wait, 0);
    EXPECT_EQ(admitted.counts[0].count, 1);
    EXPECT_EQ(admitted.counts[1].count, 2);
    EXPECT_EQ(admitted.counts[1].lastAt, 20);
    store.uncountThrottle("s", "a");
    EXPECT_EQ(store.readThrottle("s", "a").count, 1);
    store.uncountThrottle("s", "b");
    store.uncountThrottle("s", "b");  // never below nothing
    EXPECT_EQ(store.readThrottle("s", "b").count, 0);
    // Had the extra uncount left b at -1, this attempt would give 0.
    EXPECT_EQ(store.admitThrottled({{"s", "b", 100}}, 30, admitAll).counts[0].count, 1);
}

TEST_F(StoreContract, AttemptsAtOnceFromTwoServersAreAdmittedNoMoreThanTheRuleAllows) {
    // Two stores on one database, as two servers are; five of 40 pass a rule of five.
    auto second = openStore({.db = db_});
    std::atomic<int> admitted{0};
    // Holds the threads back until all are started, so that they really compete.
    std::atomic<bool> go{false};
    std::vector<std::thread> attempts;
    for (int i = 0; i < 40; ++i) {
        attempts.emplace_back([&, i] {
            Store& store = i % 2 ? *second : *store_;
            while (!go) std::this_thread::yield();
            // The rule sees the count before the attempt: 0 to 4 give a wait of 0, and from 5 on
            // the comparison gives 1, a refusal. Reading, judging and counting must be one step
            // across both stores, or two attempts could both see 4 and both pass.
            const ThrottleAdmission a = store.admitThrottled(
                {{"s", "account", 3600}, {"s", "address", 3600}}, 100,
                [](const std::vector<ThrottleCount>& c) { return std::int64_t{c[0].count >= 5}; });
            if (a.wait == 0) ++admitted;
        });
    }
    go = true;
    for (auto& t : attempts) t.join();
    EXPECT_EQ(admitted, 5);
    // The 35 refused attempts added to neither counter.
    EXPECT_EQ(store_->readThrottle("s", "account").count, 5);
    EXPECT_EQ(store_->readThrottle("s", "address").count, 5);
}

TEST_F(StoreContract, BoardsRankTiesByFirstSubmissionAndLeaveZeroUnranked) {
    Store& store = *store_;
    std::vector<PlayerId> p;
    for (int i = 0; i < 5; ++i)
        p.push_back(store
                        .findOrCreatePlayer(CredentialKind::Device, "d" + std::to_string(i), "",
                                            "pub" + std::to_string(i), 0)
                        .player.id);
    // p[0] and p[2] tie on 7, with p[0] first; p[4] never submits anything.
    store.setStatistic(p[0], "s", "w", 7);
    store.setStatistic(p[1], "s", "w", LLONG_MAX);  // 19 digits
    store.setStatistic(p[2], "s", "w", 7);
    store.setStatistic(p[3], "s", "w", 0);  // no value
    // Were this taken as a new submission, p[0] would fall behind p[2].
    store.setStatistic(p[0], "s", "w", 7);  // the same again keeps its place
    // Only p[2] gets a name, which tells the two tied rows apart below.
    store.setDisplayName(p[2], "Third");
    auto top = store.topEntries("s", "w", 10);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].value, LLONG_MAX);
    EXPECT_EQ(top[1].value, 7);
    EXPECT_FALSE(top[1].displayName);
    EXPECT_EQ(top[2].displayName, "Third");
    // Positions count from 0, so the third row is at 2.
    EXPECT_EQ(top[2].position, 2);

    auto around = store.entriesAround(p[2], "s", "w", 1);
    ASSERT_EQ(around.size(), 2u);  // own row, then the one above (the one below is unranked)
    EXPECT_EQ(around[0].position, 2);
    EXPECT_EQ(around[0].displayName, "Third");
    EXPECT_EQ(around[1].position, 1);
    // A player without a score still gets a row: no value, and position 3, just after the three
    // ranked players.
    auto unranked = store.entriesAround(p[4], "s", "w", 0);
    EXPECT_EQ(unranked[0].position, 3);
    EXPECT_FALSE(unranked[0].value);

    // Records keep any bytes; the version rises by one per write.
    EXPECT_EQ(store.updateRecords(p[0], {{"coin", std::string("a\0b", 3)}, {"ranking", "x"}}), 1);
    // Names only coin, so ranking from the first write must survive: an update merges and does not
    // replace the set.
    EXPECT_EQ(store.updateRecords(p[0], {{"coin", "9223372036854775807"}}), 2);
    // gems was never written and is left out of the result, not returned as an empty entry.
    RecordSet set = store.readRecords(p[0], {"coin", "gems"});
    EXPECT_EQ(set.version, 2);
    EXPECT_EQ(set.records, (std::map<std::string, std::string>{{"coin", "9223372036854775807"}}));
    // An empty key list reads all records, here coin and ranking.
    EXPECT_EQ(store.readRecords(p[0], {}).records.size(), 2u);
}

// Many writers at once, so updates share batches: each acknowledged update is read back with its
// own version, every player's versions run 1, 2, 3... and an unknown player among them fails
// alone, writing nothing.
TEST_F(StoreContract, ConcurrentUpdatesAreEachKeptWithTheirOwnVersion) {
    Store& store = *store_;
    constexpr int kWriters = 24, kWrites = 40;
    std::vector<PlayerId> players;
    for (int i = 0; i < kWriters / 2; ++i)
        players.push_back(store
                              .findOrCreatePlayer(CredentialKind::Device, "w" + std::to_string(i), "",
                                                  "pub-w" + std::to_string(i), 0)
                              .player.id);
    // Far above the last id handed out, so no player has it.
    const PlayerId unknown = players.back() + 1000;
    // One list per thread, sized beforehand, so each thread appends to its own without a lock.
    std::vector<std::vector<std::int64_t>> acked(kWriters);
    std::atomic<int> unknownRefused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kWriters; ++t)
        threads.emplace_back([&, t] {
            // Two writers per player; each writes its own key, so both keys' last values are known.
            const PlayerId p = players[t / 2];
            const std::string key = t % 2 ? "coin" : "star";
            for (int i = 0; i < kWrites; ++i) {
                // Both writers of a player also write stagelog, so they compete for one record as
                // well as for the version.
                acked[t].push_back(store.updateRecords(
                    p, {{key, std::to_string(i)}, {"stagelog", std::string(200, 'a' + t % 26)}}));
                // Only the first thread does this, at i = 0, 8, 16, 24 and 32, which makes the 5
                // refusals expected below.
                if (t == 0 && i % 8 == 0) {
                    try {
                        store.updateRecords(unknown, {{"coin", "1"}});
                    } catch (const StoreError&) {
                        ++unknownRefused;
                    }
                }
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(unknownRefused, kWrites / 8);
    EXPECT_EQ(store.readRecords(unknown, {}).records.size(), 0u);
    for (int p = 0; p < kWriters / 2; ++p) {
        SCOPED_TRACE("player " + std::to_string(p));
        std::vector<std::int64_t> versions = acked[2 * p];
        versions.insert(versions.end(), acked[2 * p + 1].begin(), acked[2 * p + 1].end());
        std::sort(versions.begin(), versions.end());
        // The 40 versions of each of the player's two writers, merged and sorted, must be exactly
        // 1 to 80. A gap or a duplicate would mean an update lost its own version.
        for (size_t i = 0; i < versions.size(); ++i) ASSERT_EQ(versions[i], static_cast<std::int64_t>(i) + 1);
        // Each writer waits for one update before the next, so its own versions must rise in the
        // order it got them.
        for (int t : {2 * p, 2 * p + 1}) ASSERT_TRUE(std::is_sorted(acked[t].begin(), acked[t].end()));
        RecordSet set = store.readRecords(players[p], {});
        EXPECT_EQ(set.version, 2 * kWrites);
        // Each key has a single writer whose last value is 39, so an older value here would mean
        // that updates were applied out of order.
        EXPECT_EQ(set.records["coin"], std::to_string(kWrites - 1));
        EXPECT_EQ(set.records["star"], std::to_string(kWrites - 1));
    }
}

TEST_F(StoreFile, ReopeningKeepsDataAndRefusesANewerSchema) {
    {
        // The inner scope closes the store, so the next one reads what reached the file.
        SqliteStore store(path_);
        auto m = store.findOrCreatePlayer(CredentialKind::Email, "a@b.c", "hash", "pub1", 0);
        EXPECT_TRUE(m.created);
        EXPECT_EQ(store.updateRecords(m.player.id, {{"coin", "5"}}), 1);
    }
    {
        SqliteStore store(path_);
        // The email is known, so the new secret and public id are ignored and the stored "hash"
        // comes back.
        auto m = store.findOrCreatePlayer(CredentialKind::Email, "a@b.c", "other", "pub2", 0);
        EXPECT_FALSE(m.created);
        EXPECT_EQ(m.secret, "hash");
        EXPECT_EQ(store.readRecords(m.player.id, {}).records.at("coin"), "5");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "UPDATE schema_version SET version = 999", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The braces are needed: with parentheses the statement would declare a variable named path_
    // instead of opening the file.
    EXPECT_THROW(SqliteStore{path_}, StoreError);
    EXPECT_THROW(SqliteStore((dir_ / "missing.sqlite").string(), SqliteStore::Open::MustExist), StoreError);
    // A refused open must not leave an empty file behind, which SQLite would create by default.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing.sqlite"));
}

}  // namespace
}  // namespace wokaroo::server
