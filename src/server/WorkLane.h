#pragma once
// Threads that run queued work in arrival order, with a bounded queue: past the bound work is
// refused at once, and work that waited longer than its limit is told so instead of being run,
// so that nothing waits long behind a backlog.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace wokaroo::server {

struct LaneLimits {
    int threads = 1;
    // Jobs that may wait while every thread is busy.
    std::size_t queue = std::numeric_limits<std::size_t>::max();
    std::chrono::steady_clock::duration maxWait = std::chrono::steady_clock::duration::max();
};

class WorkLane {
public:
    explicit WorkLane(LaneLimits limits);
    ~WorkLane();  // stops and joins
    WorkLane(const WorkLane&) = delete;
    WorkLane& operator=(const WorkLane&) = delete;

    // A job is called once on a lane thread: with true to do its work, or with false when it
    // waited past maxWait. False (and the job dropped uncalled) when the queue is full.
    using Job = std::function<void(bool inTime)>;
    bool offer(Job job);
    // The threads end after their current job; jobs still queued are dropped uncalled.
    void stop();
    // Waits for the threads to end (after stop()).
    void join();

private:
    struct Queued {
        Job job;
        std::chrono::steady_clock::time_point since;
    };
    void work();

    const LaneLimits limits_;
    std::mutex m_;
    std::condition_variable ready_;
    std::deque<Queued> queue_;
    std::size_t busy_ = 0;  // threads running a job
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace wokaroo::server
