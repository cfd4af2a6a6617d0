// The bounded lane in front of the database: a full queue refuses at once, a job that waited
// too long is told so instead of run.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include <gtest/gtest.h>

#include "WorkLane.h"

namespace wokaroo::server {
namespace {

using namespace std::chrono_literals;

// A job that holds its thread until released, and says when it has started.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool started = false, released = false;

    WorkLane::Job holder() {
        return [this](bool) {
            std::unique_lock l(m);
            started = true;
            cv.notify_all();
            cv.wait(l, [this] { return released; });
        };
    }
    void waitStarted() {
        std::unique_lock l(m);
        cv.wait(l, [this] { return started; });
    }
    void waitReleased() {
        std::unique_lock l(m);
        cv.wait(l, [this] { return released; });
    }
    void release() {
        std::lock_guard l(m);
        released = true;
        cv.notify_all();
    }
};

TEST(WorkLane, AFullQueueRefusesAtOnceAndAStaleJobIsToldInsteadOfRun) {
    struct Case {
        const char* name;
        LaneLimits limits;
        const char* offers;  // what the offers behind the busy thread return: + taken, - refused
        const char* calls;   // how the taken ones were called: + in time, - too late
    } cases[] = {
        {"no queue", {.threads = 1, .queue = 0}, "--", ""},
        {"a queue of two", {.threads = 1, .queue = 2}, "++--", "++"},
        {"two threads, one busy, no queue", {.threads = 2, .queue = 0}, "+-", "+"},
        {"waiting past the limit", {.threads = 1, .queue = 2, .maxWait = 0ms}, "++-", "--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Gate gate;
        std::mutex m;
        std::string calls;
        {
            WorkLane lane(c.limits);
            ASSERT_TRUE(lane.offer(gate.holder()));
            gate.waitStarted();
            std::string offers;
            std::condition_variable done;
            for (size_t i = 0; i < std::string(c.offers).size(); ++i) {
                // Each taken job holds its thread too, so a free thread that takes one stays busy
                // for the offers after it.
                const bool taken = lane.offer([&](bool inTime) {
                    gate.waitReleased();
                    std::lock_guard l(m);
                    calls += inTime ? '+' : '-';
                    done.notify_all();
                });
                offers += taken ? '+' : '-';
            }
            EXPECT_EQ(offers, c.offers);
            std::this_thread::sleep_for(1ms);  // past a limit of 0 ms
            gate.release();
            std::unique_lock l(m);
            done.wait(l, [&] { return calls.size() >= std::string(c.calls).size(); });
        }
        EXPECT_EQ(calls, c.calls);
    }
}

}  // namespace
}  // namespace wokaroo::server
