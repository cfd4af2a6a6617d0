// The PostgreSQL store in-process with several instances on one database, its startup refusals
// and the move of a SQLite database into it.

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "PgCluster.h"
#include "PostgresStore.h"
#include "ServerSuite.h"
#include "SqliteStore.h"

namespace wokaroo::server::testing {
namespace {

class PostgresInstances : public ::testing::Test {
protected:
    PostgresStore open(int pool = 8) { return PostgresStore({.uri = uri_, .poolSize = pool}); }
    // Runs f(store, thread) on `threads` threads per instance, all instances at once.
    template <class F>
    void together(std::vector<PostgresStore*> stores, int threads, F f) {
        std::vector<std::thread> all;
        std::atomic<bool> go{false};
        for (auto* s : stores)
            for (int t = 0; t < threads; ++t)
                all.emplace_back([&, s, t] {
                    while (!go) std::this_thread::yield();
                    f(*s, t);
                });
        go = true;
        for (auto& t : all) t.join();
    }

    PgCluster cluster_;
    std::string db_ = cluster_.createDatabase();
    std::string uri_ = cluster_.uri(db_);
};

TEST_F(PostgresInstances, MigrationsRunOnceWhenInstancesStartTogether) {
    std::atomic<int> failures{0};
    std::vector<std::thread> starts;
    for (int i = 0; i < 6; ++i)
        starts.emplace_back([&] {
            try {
                open(1);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                ++failures;
            }
        });
    for (auto& t : starts) t.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(cluster_.exec("SELECT count(*) || ':' || max(version) FROM schema_version", db_), "1:2");
    cluster_.exec("UPDATE schema_version SET version = 999", db_);
    EXPECT_THROW(open(), StoreError);
}

TEST_F(PostgresInstances, ConcurrentClaimsOnTwoInstancesKeepEveryRule) {
    PostgresStore a = open(), b = open();

    // First logins with one credential from both at once: one player.
    std::mutex m;
    std::set<PlayerId> ids;
    std::atomic<int> created{0};
    together({&a, &b}, 8, [&](PostgresStore& s, int t) {
        auto match = s.findOrCreatePlayer(CredentialKind::Device, "same-device", "",
                                          "pub-" + randomHex(8) + std::to_string(t), 0);
        created += match.created ? 1 : 0;
        std::lock_guard l(m);
        ids.insert(match.player.id);
    });
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(created, 1);
    const PlayerId player = *ids.begin();

    // Versions rise by exactly one per update, whichever instance takes it.
    std::vector<std::int64_t> versions;
    together({&a, &b}, 8, [&](PostgresStore& s, int t) {
        for (int i = 0; i < 20; ++i) {
            auto v = s.updateRecords(player, {{"coin", std::to_string(t * 100 + i)}, {"gems", "1"}});
            std::lock_guard l(m);
            versions.push_back(v);
        }
    });
    std::sort(versions.begin(), versions.end());
    ASSERT_EQ(versions.size(), 320u);
    for (size_t i = 0; i < versions.size(); ++i) ASSERT_EQ(versions[i], static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(b.readRecords(player, {}).version, 320);

    // Gem claims never clear more than there is, nor twice.
    a.setStatistic(player, "s", "2020-W01", 5);
    a.awardPeriod("s", "2020-W01", {100}, 0);
    std::atomic<std::int64_t> cleared{0};
    together({&a, &b}, 10, [&](PostgresStore& s, int) { cleared += s.clearGems(player, 7).cleared; });
    EXPECT_EQ(cleared, 100);
    EXPECT_EQ(a.gemBalance(player), 0);

    // One week paid once when both pay it at once.
    std::atomic<int> paid{0};
    together({&a, &b}, 4, [&](PostgresStore& s, int) {
        paid += s.awardPeriod("s", "2020-W01", {100}, 0).alreadyPaid ? 0 : 1;
        paid += s.awardPeriod("s", "2020-W02", {100}, 0).alreadyPaid ? 0 : 1;
    });
    EXPECT_EQ(paid, 1);  // W01 was paid before; W02 has no board but is marked once
    EXPECT_EQ(b.gemBalance(player), 0);
}

TEST_F(PostgresInstances, LostConnectionsAreRetriedOrReportedUnavailable) {
    PostgresStore store = open(4);
    auto p = store.findOrCreatePlayer(CredentialKind::Device, "d", "", "pub", 0).player;
    EXPECT_EQ(store.updateRecords(p.id, {{"coin", "1"}}), 1);

    // A restart between two operations: the dead pooled connection is replaced unseen.
    cluster_.stop();
    cluster_.start();
    EXPECT_EQ(store.updateRecords(p.id, {{"coin", "2"}}), 2);

    // While the server is away every operation says so, and none claims to have written.
    cluster_.stop();
    EXPECT_THROW(store.updateRecords(p.id, {{"coin", "3"}}), StoreUnavailable);
    EXPECT_THROW(store.readRecords(p.id, {}), StoreUnavailable);
    EXPECT_THROW(store.playerForSession("x", 0), StoreUnavailable);
    cluster_.start();
    EXPECT_EQ(store.readRecords(p.id, {}).records.at("coin"), "2");
    EXPECT_EQ(store.updateRecords(p.id, {{"coin", "4"}}), 3);
}

// Updates queued behind a writer held on a row lock go out as one pipelined batch, which is one
// transaction (its rows share one xmin). When one of them breaks a rule of the database (a key
// twice; the last of the batch, so no later statement comes back aborted), the batch is rolled
// back whole and tried again one update at a time: that one fails alone, every other keeps
// version 1.
TEST_F(PostgresInstances, AQueuedBatchIsOneTransactionAndABadUpdateInItFailsAlone) {
    PostgresStore store = open(2);  // one writer
    std::vector<PlayerId> players;
    for (int i = 0; i < 9; ++i)
        players.push_back(store
                              .findOrCreatePlayer(CredentialKind::Device, "b" + std::to_string(i), "",
                                                  "pub-b" + std::to_string(i), 0)
                              .player.id);
    // Runs update(i) for every player, the first held on its row lock until the rest are queued.
    auto queuedBehindALock = [&](auto update) {
        PGconn* holder = PQconnectdb(uri_.c_str());
        ASSERT_EQ(PQstatus(holder), CONNECTION_OK);
        const std::string lock =
            "BEGIN; SELECT 1 FROM players WHERE id = " + std::to_string(players[0]) + " FOR UPDATE";
        PQclear(PQexec(holder, lock.c_str()));
        std::vector<std::thread> threads;
        threads.emplace_back(update, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (int i = 1; i < 9; ++i) threads.emplace_back(update, i);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        PQclear(PQexec(holder, "COMMIT"));
        PQfinish(holder);
        for (auto& t : threads) t.join();
    };
    auto xminsOfTheQueued = [&] {
        std::string ids;
        for (int i = 1; i < 9; ++i) ids += (i > 1 ? "," : "") + std::to_string(players[i]);
        return cluster_.exec(
            "SELECT count(DISTINCT xmin::text) FROM records WHERE player_id IN (" + ids + ")", db_);
    };

    queuedBehindALock([&](int i) { store.updateRecords(players[i], {{"coin", "first"}}); });
    EXPECT_EQ(xminsOfTheQueued(), "1");

    constexpr int kBad = 8;
    std::vector<std::string> outcomes(players.size());
    queuedBehindALock([&](int i) {
        std::vector<StoredRecord> records{{"coin", std::to_string(i)}, {"star", "3"}};
        if (i == kBad) records.push_back({"coin", "again"});
        try {
            outcomes[i] = "v" + std::to_string(store.updateRecords(players[i], records));
        } catch (const StoreError& e) {
            outcomes[i] = "refused";
        }
    });
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE("update " + std::to_string(i));
        RecordSet set = store.readRecords(players[i], {});
        if (i == kBad) {
            EXPECT_EQ(outcomes[i], "refused");
            EXPECT_EQ(set.version, 1);
            EXPECT_EQ(set.records["coin"], "first");
        } else {
            EXPECT_EQ(outcomes[i], "v2");
            EXPECT_EQ(set.version, 2);
            EXPECT_EQ(set.records["coin"], std::to_string(i));
        }
    }
}

TEST_F(PostgresInstances, AWriteCutOffDuringItsCommitIsNeverSentAgain) {
    PostgresStore store = open(2);
    auto p = store.findOrCreatePlayer(CredentialKind::Device, "d", "", "pub", 0).player;
    // At COMMIT the session ends itself; the sequence (outside any transaction) counts the tries.
    cluster_.exec(R"sql(
    CREATE SEQUENCE commit_tries;
    CREATE FUNCTION cut_off() RETURNS trigger LANGUAGE plpgsql AS $$
      BEGIN PERFORM nextval('commit_tries'); PERFORM pg_terminate_backend(pg_backend_pid());
      RETURN NULL; END $$;
    CREATE CONSTRAINT TRIGGER cut_off AFTER INSERT OR UPDATE ON records
      DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION cut_off();)sql",
                  db_);
    EXPECT_THROW(store.updateRecords(p.id, {{"coin", "1"}}), StoreUnavailable);
    EXPECT_EQ(cluster_.exec("SELECT last_value FROM commit_tries", db_), "1");
    cluster_.exec("DROP TRIGGER cut_off ON records", db_);
    EXPECT_EQ(store.updateRecords(p.id, {{"coin", "2"}}), 1);
}

TEST(PostgresUri, PasswordsInTheUriAreRefusedWithoutRepeatingThem) {
    EXPECT_FALSE(postgresUriRefusal("postgresql://u@db.example:5432/wokaroo?sslmode=require"));
    for (const char* uri :
         {"postgresql://u:hunter2x@db.example/wokaroo", "postgresql://db.example/wokaroo?password=hunter2x",
          "postgresql://u@db.example/wokaroo?hunter2x"}) {
        auto refusal = postgresUriRefusal(uri);
        ASSERT_TRUE(refusal) << uri;
        EXPECT_EQ(refusal->find("hunter2x"), std::string::npos) << *refusal;
    }
    EXPECT_TRUE(isPostgresUri("postgres://h/d"));
    EXPECT_FALSE(isPostgresUri("data/postgresql://x"));
}

class PostgresStartup : public ::testing::Test {
protected:
    void SetUp() override { writeContent(dir_); }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::pair<int, std::string> serve(const std::string& uri, const std::string& password) {
        return runCommand(kServerBinary,
                          {"--db", uri, "--port", "0", "--content", (dir_ / "content").string()},
                          {{"PGPASSWORD", password}}, true);
    }
    std::filesystem::path dir_ = makeTempDir("pg-startup");
    PgCluster cluster_{true};
};

TEST_F(PostgresStartup, BadUrisStopTheServerWithAClearMessageAndNoPassword) {
    const std::string secret = PgCluster::kPassword;
    const std::string port = std::to_string(cluster_.port());
    struct Case {
        std::string uri, password, says;
    } cases[] = {
        {"postgresql://postgres@127.0.0.1:" + std::to_string(freeLoopbackPort()) + "/postgres", secret,
         "Connection refused"},
        {"postgresql://postgres@127.0.0.1:" + port + "/postgres", "wrong-pass-77",
         "password authentication failed"},
        {"postgresql://postgres@127.0.0.1:" + port + "/no_such_db", secret, "does not exist"},
        {"postgresql://postgres:" + secret + "@127.0.0.1:" + port + "/postgres", "", "holds a password"},
    };
    for (const Case& c : cases) {
        auto [rc, out] = serve(c.uri, c.password);
        EXPECT_NE(rc, 0) << c.uri;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_EQ(out.find("listening"), std::string::npos) << out;
        EXPECT_EQ(out.find(secret), std::string::npos) << out;
        EXPECT_EQ(out.find("wrong-pass-77"), std::string::npos) << out;
    }
    // The right password from the environment: it starts (and is stopped by the test).
    ServerProcess ok(kServerBinary, cluster_.tcpUri(), (dir_ / "content").string(), dir_ / "ok.log",
                     {{"PGPASSWORD", secret}}, {});
    EXPECT_GT(ok.port(), 0);
}

TEST(MigrateCommand, CopiesEveryTableAndTheCopyServesTheSamePlayers) {
    const auto dir = makeTempDir("migrate");
    const std::string file = (dir / "db.sqlite").string();
    PlayerId first = 0;
    {
        SqliteStore s(file);
        auto a = s.findOrCreatePlayer(CredentialKind::Email, "a@b.c", "hash-a", "pub-a", 10);
        auto b = s.findOrCreatePlayer(CredentialKind::Device, "dev-b", "", "pub-b", 11);
        first = a.player.id;
        s.createSession("token-a", a.player.id, 1000, 0);
        s.updateRecords(a.player.id, {{"coin", std::string("1\0 2", 4)}, {"ranking", "7"}});
        s.updateRecords(a.player.id, {{"coin", "3"}});
        s.setDisplayName(b.player.id, "Bee");
        s.setStatistic(a.player.id, "Fastest Cook", "2020-W01", 500);
        s.setStatistic(b.player.id, "Fastest Cook", "2020-W01", 500);
        s.awardPeriod("Fastest Cook", "2020-W01", {10, 8}, 5);
        s.admitThrottled({{"signup", "10.0.0.1", 3600}}, 100,
                         [](const std::vector<ThrottleCount>&) { return std::int64_t{0}; });
    }
    PgCluster cluster;
    const std::string uri = cluster.uri(cluster.createDatabase());
    auto [rc, out] = runCommand(kServerBinary, {"migrate", "--from", file, "--to", uri}, {}, true);
    ASSERT_EQ(rc, 0) << out;
    for (const char* row : {"players        2 rows", "credentials    2 rows", "sessions       1 rows",
                            "records        2 rows", "statistics     2 rows", "paid_periods   1 rows",
                            "payouts        2 rows", "throttles      1 rows", "the counts match"})
        EXPECT_NE(out.find(row), std::string::npos) << row << "\n" << out;

    PostgresStore pg({.uri = uri});
    auto a = pg.findCredential(CredentialKind::Email, "a@b.c");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->player.id, first);
    EXPECT_EQ(a->player.publicId, "pub-a");
    EXPECT_EQ(a->secret, "hash-a");
    EXPECT_EQ(pg.playerForSession("token-a", 0)->player.publicId, "pub-a");
    RecordSet set = pg.readRecords(first, {});
    EXPECT_EQ(set.version, 2);
    EXPECT_EQ(set.records.at("coin"), "3");
    EXPECT_EQ(set.records.at("ranking"), "7");
    EXPECT_EQ(pg.gemBalance(first), 10);
    auto top = pg.topEntries("Fastest Cook", "2020-W01", 10);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[1].displayName, "Bee");  // the tie keeps its order
    EXPECT_EQ(pg.readThrottle("signup", "10.0.0.1").count, 1);
    EXPECT_TRUE(pg.awardPeriod("Fastest Cook", "2020-W01", {10}, 6).alreadyPaid);
    // New rows continue after the copied ones: a fresh id, and a later tie ranks last.
    auto c = pg.findOrCreatePlayer(CredentialKind::Device, "dev-c", "", "pub-c", 12);
    EXPECT_TRUE(c.created);
    EXPECT_GT(c.player.id, first + 1);
    pg.setStatistic(c.player.id, "Fastest Cook", "2020-W01", 500);
    EXPECT_EQ(pg.entriesAround(c.player.id, "Fastest Cook", "2020-W01", 0)[0].position, 2);

    // Only into an empty database.
    auto [rc2, out2] = runCommand(kServerBinary, {"migrate", "--from", file, "--to", uri}, {}, true);
    EXPECT_NE(rc2, 0);
    EXPECT_NE(out2.find("already holds players"), std::string::npos) << out2;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wokaroo::server::testing
