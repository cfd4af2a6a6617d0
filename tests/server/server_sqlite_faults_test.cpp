// The SQLite server killed (SIGKILL) under many writers and started again on the same file:
// every acknowledged write is there, though acknowledgements come by group commit.

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "ServerSuite.h"
#include "WriteLedger.h"

namespace wokaroo::server::testing {
namespace {

using namespace std::chrono_literals;

// Runs 32 client threads against a real server process, kills it after a second of writes, starts
// it again on the same database file and checks it against each writer's own record. A writer
// notes an attempt as acknowledged only on a 200, so a write cut off by the kill is not counted as
// one. The ready and go flags hold the writers back until all of them have a player.
TEST(SqliteFaults, KillingTheServerUnderManyWritersLosesNoAcknowledgedWrite) {
    ASSERT_TRUE(cryptoInit());
    const auto dir = makeTempDir("sqlite-kill");
    writeContent(dir);
    const std::string db = (dir / "db.sqlite").string();
    auto start = [&] {
        // All 32 clients sign up from one machine, so the hourly limit is raised far above that.
        return std::make_unique<ServerProcess>(kServerBinary, db, (dir / "content").string(),
                                               dir / "server.log",
                                               std::vector<std::pair<std::string, std::string>>{},
                                               std::vector<std::string>{"--signups-per-hour", "1000000"});
    };
    auto server = start();
    constexpr int kClients = 32;
    std::vector<Writer> writers(kClients);
    std::atomic<int> ready{0};
    std::atomic<bool> go{false}, killed{false};
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c)
        threads.emplace_back([&, c] {
            Writer& w = writers[c];
            Api api(server->port());
            w.token = api.newPlayer().token;
            ++ready;
            while (!go) std::this_thread::sleep_for(1ms);
            // Writes until the server is gone: each answered 200 is acknowledged.
            for (bool lost = false; !lost; ++w.attempts) {
                Reply r = api.post("/v1/records", coinWrite(w.attempts), w.token);
                if (r.status == 200) {
                    w.acked.emplace_back(w.attempts, r.body.value("DataVersion", -1));
                } else {
                    ++w.failed;
                    // A failure ends the writer only once killed is set; an earlier one is counted
                    // and the next attempt goes on.
                    lost = killed;
                }
            }
        });
    while (ready < kClients) std::this_thread::sleep_for(5ms);
    go = true;
    std::this_thread::sleep_for(1000ms);
    server->kill9();
    killed = true;
    // The records are plain data and the threads use server, so both are left alone until every
    // writer has ended.
    for (auto& t : threads) t.join();

    server = start();
    Api reader(server->port());
    for (int c = 0; c < kClients; ++c) {
        SCOPED_TRACE("client " + std::to_string(c));
        expectEveryAcknowledgedWriteKept(writers[c], reader);
    }
    server.reset();
    // After a failure the directory stays, with the database and the server log in it.
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wokaroo::server::testing
