// The front's slow lane (password hashing) in-process: bounded like the store's, so a flood of
// e-mail logins is refused at once instead of queueing for minutes; and the front's stopping order.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "HttpFront.h"
#include "RawClient.h"

namespace wokaroo::server {
namespace {

using namespace std::chrono_literals;

// Every request carries slow work that waits until the gate opens.
class GatedHandler final : public RequestHandler {
public:
    HttpResponse handle(const HttpRequest&) override {
        return HttpResponse{.slowWork = [this] {
            {
                std::unique_lock l(m_);
                ++started_;
                changed_.notify_all();
                changed_.wait(l, [this] { return open_; });
            }
            return HttpResponse{.body = "{}"};
        }};
    }
    bool usesStore(const HttpRequest&) const override { return false; }
    void waitForStarted(int n) {
        std::unique_lock l(m_);
        changed_.wait(l, [&] { return started_ >= n; });
    }
    void open() {
        std::lock_guard l(m_);
        open_ = true;
        changed_.notify_all();
    }
    int started() {
        std::lock_guard l(m_);
        return started_;
    }

private:
    std::mutex m_;
    std::condition_variable changed_;
    int started_ = 0;
    bool open_ = false;
};

TEST(SlowLane, PastItsQueueOrItsWaitASlowRequestIsAnswered503AtOnce) {
    GatedHandler handler;
    HttpFront front({.port = 0, .threads = 2, .slowThreads = 1, .slowQueue = 1, .slowQueueWait = 300ms},
                    handler);
    ASSERT_FALSE(front.bind());
    std::thread serving([&] { front.run(); });
    const std::string request = "POST /login HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}";
    auto ask = [&] {
        return std::async(std::launch::async, [&] {
            testing::RawClient c(front.port());
            c.send(request);
            return c.readAnswers(1, 10s);
        });
    };

    auto running = ask();
    handler.waitForStarted(1);
    // Two more: one waits in the queue's one place, the other is refused while the gate is shut.
    std::future<std::string> more[] = {ask(), ask()};
    int refusedFirst = -1;
    for (int i = 0; refusedFirst < 0 && i < 1000; ++i)
        for (int k : {0, 1})
            if (refusedFirst < 0 && more[k].wait_for(10ms) == std::future_status::ready) refusedFirst = k;
    ASSERT_GE(refusedFirst, 0) << "nothing was refused";
    const std::string refused = more[refusedFirst].get();
    EXPECT_EQ(testing::RawClient::status(refused), 503) << refused;
    EXPECT_NE(refused.find("Retry-After: 1\r\n"), std::string::npos) << refused;

    std::this_thread::sleep_for(400ms);  // the queued one has now waited past its limit
    handler.open();
    EXPECT_EQ(testing::RawClient::status(running.get()), 200);
    EXPECT_EQ(testing::RawClient::status(more[1 - refusedFirst].get()), 503) << "told it waited too long";
    EXPECT_EQ(handler.started(), 1) << "work that waited too long is not run";

    front.stop();
    serving.join();
}

// A handler whose slow work is still running as the front stops.
class StoppingHandler final : public RequestHandler {
public:
    HttpResponse handle(const HttpRequest&) override {
        return HttpResponse{.slowWork = [this] {
            started = true;
            std::this_thread::sleep_for(200ms);
            workDone = true;
            return HttpResponse{.body = "{}"};
        }};
    }
    bool usesStore(const HttpRequest&) const override { return false; }
    void quiesce() override {
        quiescedAfterWork = workDone.load();
        ++quiesced;
    }

    std::atomic<bool> started{false}, workDone{false}, quiescedAfterWork{false};
    std::atomic<int> quiesced{0};
};

TEST(FrontStop, TheHandlerIsQuiescedOnceAfterTheLastWorkHasEnded) {
    StoppingHandler handler;
    {
        HttpFront front({.port = 0, .threads = 1, .slowThreads = 1}, handler);
        ASSERT_FALSE(front.bind());
        std::thread serving([&] { front.run(); });
        testing::RawClient c(front.port());
        c.send("POST /login HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}");
        while (!handler.started) std::this_thread::sleep_for(1ms);
        front.stop();
        serving.join();
        EXPECT_EQ(handler.quiesced, 0);
    }
    EXPECT_EQ(handler.quiesced, 1);
    EXPECT_TRUE(handler.quiescedAfterWork) << "quiesced while work still ran";
}

}  // namespace
}  // namespace wokaroo::server
