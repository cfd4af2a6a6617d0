// Two server instances on one PostgreSQL database under load, with one instance killed or the
// database stopped for a while: every acknowledged write stays, versions never repeat.

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "PgCluster.h"
#include "PostgresStore.h"
#include "ServerSuite.h"
#include "WriteLedger.h"

namespace wokaroo::server::testing {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

class TwoInstances : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(cryptoInit()); }
    void SetUp() override {
        writeContent(dir_);
        a_ = start("a.log");
        b_ = start("b.log");
    }
    void TearDown() override {
        a_.reset();
        b_.reset();
        if (!HasFailure()) std::filesystem::remove_all(dir_);
    }
    std::unique_ptr<ServerProcess> start(const char* log) {
        return std::make_unique<ServerProcess>(
            kServerBinary, uri_, (dir_ / "content").string(), dir_ / log,
            std::vector<std::pair<std::string, std::string>>{},
            std::vector<std::string>{"--signups-per-hour", "1000000", "--db-pool", "8"});
    }

    PgCluster cluster_;
    std::string uri_ = cluster_.uri(cluster_.createDatabase());
    std::filesystem::path dir_ = makeTempDir("two-instances");
    std::unique_ptr<ServerProcess> a_, b_;
};

TEST_F(TwoInstances, AWriteOnOneIsReadOnTheOtherAtOnceAndFirstLoginsMakeOnePlayer) {
    Api a(a_->port()), b(b_->port());
    Session s = a.newPlayer();
    for (int i = 1; i <= 5; ++i) {
        Reply w = (i % 2 ? a : b).post("/v1/records", coinWrite(i), s.token);
        ASSERT_EQ(w.status, 200) << w.raw;
        EXPECT_EQ(w.body["DataVersion"], i);
        Reply r = (i % 2 ? b : a).get("/v1/records?keys=coin", s.token);
        EXPECT_EQ(r.body["DataVersion"], i);
        EXPECT_EQ(r.body["Records"]["coin"]["Value"], std::to_string(i));
    }

    const json login = {{"type", "device"}, {"device_id", "same-device-" + randomHex(8)}};
    std::mutex m;
    std::set<std::string> players;
    int created = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t)
        threads.emplace_back([&, t] {
            Api api(t % 2 ? a_->port() : b_->port());
            Reply r = api.post("/v1/login", login);
            std::lock_guard l(m);
            EXPECT_EQ(r.status, 200) << r.raw;
            players.insert(r.body.value("PlayerId", ""));
            created += r.body.value("Created", false) ? 1 : 0;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(players.size(), 1u);
    EXPECT_EQ(created, 1);
}

// 32 clients over both instances; one instance is killed mid-run and its clients move to the
// other, as behind a load balancer.
TEST_F(TwoInstances, KillingOneInstanceMidRunLosesNoAcknowledgedWrite) {
    constexpr int kClients = 32;
    std::vector<Writer> writers(kClients);
    std::atomic<bool> go{false}, killed{false};
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            Writer& w = writers[c];
            auto api = std::make_unique<Api>(c % 2 ? a_->port() : b_->port());
            w.token = api->newPlayer().token;
            bool moved = c % 2 == 0;
            ++ready;
            while (!go) std::this_thread::sleep_for(1ms);
            const auto end = SteadyClock::now() + 2500ms;
            for (; SteadyClock::now() < end; ++w.attempts) {
                Reply r = api->post("/v1/records", coinWrite(w.attempts), w.token);
                if (r.status == 200) {
                    w.acked.emplace_back(w.attempts, r.body.value("DataVersion", -1));
                    continue;
                }
                ++w.failed;
                if (!moved && killed) {
                    api = std::make_unique<Api>(b_->port());
                    moved = true;
                    w.movedAt = w.attempts + 1;
                }
            }
        });
    }
    // Every player exists before the run starts: on a slow machine a login still under way at
    // the kill would leave a client with no player and nothing acknowledged.
    while (ready < kClients) std::this_thread::sleep_for(5ms);
    go = true;
    std::this_thread::sleep_for(1000ms);
    a_->kill9();
    killed = true;
    for (auto& t : threads) t.join();

    Api b(b_->port());
    for (int c = 0; c < kClients; ++c) {
        SCOPED_TRACE("client " + std::to_string(c));
        expectEveryAcknowledgedWriteKept(writers[c], b);
        // The surviving instance's own clients never noticed; the others went on writing there.
        if (c % 2 == 0) {
            EXPECT_EQ(writers[c].failed, 0);
        } else {
            EXPECT_GT(writers[c].movedAt, 0);
            ASSERT_FALSE(writers[c].acked.empty());
            EXPECT_GE(writers[c].acked.back().first, writers[c].movedAt);
        }
    }
}

TEST_F(TwoInstances, AwardWeekRunOnBothAtOncePaysEachWeekOnce) {
    std::vector<PlayerId> players;
    {
        PostgresStore store({.uri = uri_, .poolSize = 1});
        for (int p = 0; p < 3; ++p) {
            players.push_back(store
                                  .findOrCreatePlayer(CredentialKind::Device, "award-" + std::to_string(p),
                                                      "", "pub-award-" + std::to_string(p), 0)
                                  .player.id);
            for (int week = 1; week <= 20; ++week)
                store.setStatistic(players.back(), "Fastest Cook",
                                   "2019-W" + std::string(week < 10 ? "0" : "") + std::to_string(week),
                                   1000 - p);
        }
    }
    for (int week = 1; week <= 20; ++week) {
        const std::string id = "2019-W" + std::string(week < 10 ? "0" : "") + std::to_string(week);
        std::pair<int, std::string> out[2];
        std::thread t0([&] {
            out[0] = runCommand(kServerBinary, {"award-week", "--db", uri_, "--week", id});
        });
        std::thread t1([&] {
            out[1] = runCommand(kServerBinary, {"award-week", "--db", uri_, "--week", id});
        });
        t0.join();
        t1.join();
        int paid = 0, already = 0;
        for (const auto& [rc, text] : out) {
            EXPECT_EQ(rc, 0) << text;
            paid += text.find("paid 3 players") != std::string::npos;
            already += text.find("already paid") != std::string::npos;
        }
        EXPECT_EQ(paid, 1) << id << ": " << out[0].second << out[1].second;
        EXPECT_EQ(already, 1) << id;
    }
    PostgresStore store({.uri = uri_, .poolSize = 1});
    EXPECT_EQ(store.gemBalance(players[0]), 20 * 10);
    EXPECT_EQ(store.gemBalance(players[1]), 20 * 8);
    EXPECT_EQ(store.gemBalance(players[2]), 20 * 6);
}

// The database stopped for 5 s under load and started again: 503 while it is away, success
// after, the same server processes throughout.
TEST_F(TwoInstances, ADatabaseAwayForFiveSecondsIsAnswered503AndRecoveredFrom) {
    constexpr int kClients = 8;
    struct Sample {
        SteadyClock::time_point sent, answered;
        int status;
    };
    std::vector<Writer> writers(kClients);
    std::vector<std::vector<Sample>> samples(kClients);
    std::atomic<bool> go{false}, done{false};
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            Writer& w = writers[c];
            Api api(c % 2 ? a_->port() : b_->port());
            api.raw().set_read_timeout(5, 0);
            w.token = api.newPlayer().token;
            while (!go) std::this_thread::sleep_for(1ms);
            for (; !done; ++w.attempts) {
                const auto sent = SteadyClock::now();
                Reply r = api.post("/v1/records", coinWrite(w.attempts), w.token);
                samples[c].push_back({sent, SteadyClock::now(), r.status});
                if (r.status == 200) w.acked.emplace_back(w.attempts, r.body.value("DataVersion", -1));
                else ++w.failed;
                if (r.status != 200) std::this_thread::sleep_for(20ms);
            }
        });
    }
    go = true;
    std::this_thread::sleep_for(700ms);
    cluster_.stop();
    const auto stopped = SteadyClock::now();
    std::this_thread::sleep_for(5s);
    const auto restarting = SteadyClock::now();
    cluster_.start();
    const auto started = SteadyClock::now();
    std::this_thread::sleep_for(1500ms);
    done = true;
    for (auto& t : threads) t.join();

    int whileAway = 0, after = 0;
    for (int c = 0; c < kClients; ++c) {
        for (const Sample& s : samples[c]) {
            if (s.sent > stopped && s.answered < restarting) {
                ++whileAway;
                EXPECT_EQ(s.status, 503) << "client " << c;
            }
            if (s.sent > started + 500ms) {
                ++after;
                EXPECT_EQ(s.status, 200) << "client " << c;
            }
        }
    }
    EXPECT_GT(whileAway, kClients);
    EXPECT_GT(after, kClients);
    Api b(b_->port());
    for (int c = 0; c < kClients; ++c) {
        SCOPED_TRACE("client " + std::to_string(c));
        expectEveryAcknowledgedWriteKept(writers[c], b);
    }
}

}  // namespace
}  // namespace wokaroo::server::testing
