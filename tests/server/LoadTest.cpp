// Fifty concurrent clients writing records and statistics: nothing may be lost or reordered.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "ServerSuite.h"

namespace wokaroo::server::testing {
namespace {

// Signs up one player per thread and has the threads alternate record writes with statistic posts,
// all released by one shared flag. Each thread keeps its own tally of what the server
// acknowledged. After the join, the main thread compares those tallies with the stored records and
// the leaderboard, so the expected ranking comes from the clients and not from the server.
class Load : public ServerSuite<Load> {};

TEST_F(Load, ConcurrentWritesAreAllKeptInOrder) {
    constexpr int kClients = 50;
    constexpr int kOps = 200;
    // Taken before the threads sign up, so sign-up time counts too. A client cut off before its
    // hundredth record write fails the writes check below.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);

    struct Outcome {
        Session session;
        int writes = 0;
        int failures = 0;
        std::int64_t lastCoin = -1;
        std::int64_t lastStat = -1;
    };
    // Sized before any thread starts and never resized, so the references the threads hold stay
    // valid. Each thread touches only its own slot, which needs no lock; join makes the results
    // visible here.
    std::vector<Outcome> out(kClients);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            Api client(port());
            Outcome& o = out[c];
            o.session = client.newPlayer();
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kOps && std::chrono::steady_clock::now() < deadline; ++i) {
                if (i % 2 == 0) {
                    // Unique across clients because i stays below 1000: client 3 ends with i = 198
                    // and coin 3198.
                    const std::int64_t coin = c * 1000 + i;
                    Reply r = client.post("/v1/records",
                                          {{"Records", {{{"Key", "coin"}, {"Value", std::to_string(coin)}}}}},
                                          o.session.token);
                    // The version must be exactly one above this client's count, so a lost or
                    // doubled write counts as a failure even with status 200.
                    if (r.status == 200 && r.body["DataVersion"] == o.writes + 1) {
                        ++o.writes;
                        o.lastCoin = coin;
                    } else {
                        ++o.failures;
                    }
                } else {
                    // Distinct values, so the expected ranking is exact.
                    const std::int64_t value = (i * 7919 + c * 104729) % 1000000 * 100 + c + 1;
                    // The last two digits of value are c + 1, from 1 to 50, so two clients can
                    // never tie.
                    Reply r =
                        client.post("/v1/statistics", {{"StatisticName", "Coin Balance"}, {"Value", value}},
                                    o.session.token);
                    if (r.status == 200) o.lastStat = value;
                    else ++o.failures;
                }
            }
        });
    }
    const auto start = std::chrono::steady_clock::now();
    go = true;
    for (auto& t : threads) t.join();
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("load: %d clients x %d operations in %.2f s = %.0f requests/s\n", kClients, kOps, secs,
                kClients * kOps / secs);

    Api check(port());
    std::vector<std::int64_t> finals;
    for (int c = 0; c < kClients; ++c) {
        const Outcome& o = out[c];
        EXPECT_EQ(o.failures, 0) << "client " << c;
        EXPECT_EQ(o.writes, kOps / 2) << "client " << c;
        Reply r = check.get("/v1/records", o.session.token);
        EXPECT_EQ(r.body["DataVersion"], o.writes) << "client " << c;
        EXPECT_EQ(r.body["Records"]["coin"]["Value"], std::to_string(o.lastCoin)) << "client " << c;
        finals.push_back(o.lastStat);
    }

    std::vector<std::int64_t> expected = finals;
    // Sorting through reverse iterators puts the largest first.
    std::sort(expected.rbegin(), expected.rend());
    expected.resize(10);
    Reply top = check.get("/v1/leaderboard?statistic=Coin%20Balance", out[0].session.token);
    std::vector<std::int64_t> got;
    for (const auto& e : top.body["Entries"]) got.push_back(e["StatValue"]);
    EXPECT_EQ(got, expected);

    for (int c = 0; c < kClients; ++c) {
        Reply own = check.get("/v1/leaderboard/around?statistic=Coin%20Balance", out[c].session.token);
        // Positions count from 0, so a player's rank is the number of strictly larger final
        // values.
        const std::int64_t rank =
            std::count_if(finals.begin(), finals.end(), [&](std::int64_t v) { return v > finals[c]; });
        EXPECT_EQ(own.body["Entries"][0]["Position"], rank) << "client " << c;
        EXPECT_EQ(own.body["Entries"][0]["StatValue"], finals[c]) << "client " << c;
    }
}

}  // namespace
}  // namespace wokaroo::server::testing
