// Group commit on a stand-in database: one bad update in a batch fails only itself, a database
// that is away fails the batch at once, and every caller gets its own update's outcome.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "GroupCommit.h"

namespace wokaroo::server {
namespace {

using namespace std::chrono_literals;

constexpr PlayerId kBadPlayer = 13;

// A database whose versions count per player; a batch holding the bad player throws `Failure`.
// The first batch waits for the gate, so the test can queue everyone else behind it.
template <class Failure>
struct StandIn {
    std::mutex m;
    std::condition_variable opened;
    bool gateOpen = false;
    std::vector<std::size_t> batchSizes;
    std::map<PlayerId, std::int64_t> versions;

    void commit(UpdateBatch batch) {
        std::unique_lock l(m);
        batchSizes.push_back(batch.size());
        if (batchSizes.size() == 1) opened.wait(l, [&] { return gateOpen; });
        for (PendingUpdate* u : batch)
            if (u->player == kBadPlayer) throw Failure("bad update");
        for (PendingUpdate* u : batch) u->version = ++versions[u->player];
    }
    bool busy() {
        std::lock_guard l(m);
        return !batchSizes.empty();
    }
    void open() {
        std::lock_guard l(m);
        gateOpen = true;
        opened.notify_all();
    }
};

struct Run {
    std::vector<std::size_t> batchSizes;
    std::map<PlayerId, std::string> outcomes;  // "v<version>" or the error text
};

// Player 1 leads the first batch; players 2..20 queue behind it, the bad one among them.
template <class Failure>
Run runCrowd() {
    StandIn<Failure> db;
    GroupCommit group([&](UpdateBatch b) { db.commit(b); }, 1, 64);
    const std::vector<StoredRecord> records{{"coin", "1"}};
    Run run;
    std::mutex m;
    auto submit = [&](PlayerId p) {
        std::string outcome;
        try {
            outcome = "v" + std::to_string(group.submitAndWait(p, records));
        } catch (const std::exception& e) {
            outcome = e.what();
        }
        std::lock_guard l(m);
        run.outcomes[p] = outcome;
    };
    std::vector<std::thread> threads;
    threads.emplace_back(submit, 1);
    while (!db.busy()) std::this_thread::sleep_for(1ms);
    for (PlayerId p = 2; p <= 20; ++p) threads.emplace_back(submit, p);
    while (group.queued() < 19) std::this_thread::sleep_for(1ms);
    db.open();
    for (auto& t : threads) t.join();
    run.batchSizes = db.batchSizes;
    return run;
}

TEST(GroupCommit, ABadUpdateFailsOnlyItselfAndAnAbsentDatabaseFailsTheBatchAtOnce) {
    {
        SCOPED_TRACE("a statement error: the batch is tried again one update at a time");
        auto run = runCrowd<StoreError>();
        std::vector<std::size_t> sizes{1, 19};
        sizes.insert(sizes.end(), 19, 1);
        EXPECT_EQ(run.batchSizes, sizes);
        for (PlayerId p = 1; p <= 20; ++p)
            EXPECT_EQ(run.outcomes[p], p == kBadPlayer ? "bad update" : "v1") << "player " << p;
    }
    {
        SCOPED_TRACE("a bad update alone: tried once");
        StandIn<StoreError> db;
        db.open();
        GroupCommit group([&](UpdateBatch b) { db.commit(b); }, 1, 64);
        EXPECT_THROW(group.submitAndWait(kBadPlayer, {{"coin", "1"}}), StoreError);
        EXPECT_EQ(db.batchSizes, (std::vector<std::size_t>{1}));
    }
    {
        SCOPED_TRACE("the database away: every update of the batch fails, none is sent again");
        auto run = runCrowd<StoreUnavailable>();
        EXPECT_EQ(run.batchSizes, (std::vector<std::size_t>{1, 19}));
        EXPECT_EQ(run.outcomes[1], "v1");
        for (PlayerId p = 2; p <= 20; ++p) EXPECT_EQ(run.outcomes[p], "bad update") << "player " << p;
    }
}

TEST(GroupCommit, ConcurrentUpdatesOfOnePlayerEachGetTheirOwnVersion) {
    for (auto answers : {GroupCommit::Answers::ByLeader, GroupCommit::Answers::OwnThread}) {
        SCOPED_TRACE(answers == GroupCommit::Answers::ByLeader ? "answered by the leader" : "answered aside");
        StandIn<StoreError> db;
        db.open();
        GroupCommit group([&](UpdateBatch b) { db.commit(b); }, 2, 8, answers);
        const std::vector<StoredRecord> records{{"coin", "1"}};
        std::mutex m;
        std::vector<std::int64_t> seen;
        std::vector<std::thread> threads;
        for (int t = 0; t < 16; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < 50; ++i) {
                    const std::int64_t v = group.submitAndWait(7, records);
                    std::lock_guard l(m);
                    seen.push_back(v);
                }
            });
        for (auto& t : threads) t.join();
        std::sort(seen.begin(), seen.end());
        std::vector<std::int64_t> expected(800);
        for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<std::int64_t>(i) + 1;
        EXPECT_EQ(seen, expected);
        for (std::size_t size : db.batchSizes) EXPECT_LE(size, 8u);
    }
}

TEST(GroupCommit, AnsweredAsideEveryCommittedUpdateIsToldOnceBeforeQuiescingAndClosingReturn) {
    StandIn<StoreError> db;
    db.open();
    std::atomic<int> told{0};
    auto slowDone = [&](std::int64_t, std::exception_ptr) {
        std::this_thread::sleep_for(100us);  // the answers lag behind the commits
        ++told;
    };
    {
        GroupCommit group([&](UpdateBatch b) { db.commit(b); }, 1, 4, GroupCommit::Answers::OwnThread);
        for (PlayerId p = 1; p <= 100; ++p)
            group.submit(p == kBadPlayer ? kBadPlayer : 1, {{"coin", "1"}}, slowDone);
        group.waitUntilAnswered();
        EXPECT_EQ(told, 100) << "every committed update told once the group is quiet";
        for (PlayerId p = 1; p <= 50; ++p) group.submit(1, {{"coin", "1"}}, slowDone);
    }
    EXPECT_EQ(told, 150) << "closing answers what was committed before it returns";
}

}  // namespace
}  // namespace wokaroo::server
