/*
 * Runs jobs handed to offer() on a fixed set of threads, each looping in work(). The queue, the
 * busy count and the stop flag are shared under one mutex, which is released while a job runs.
 * stop() has to come before join(), or idle threads would never end.
 */
#include "WorkLane.h"

#include <algorithm>

namespace wokaroo::server {

WorkLane::WorkLane(LaneLimits limits) : limits_(limits) {
    for (int i = 0; i < std::max(1, limits_.threads); ++i) threads_.emplace_back([this] { work(); });
}

WorkLane::~WorkLane() {
    stop();
    join();
}

void WorkLane::join() {
    for (auto& t : threads_)
        if (t.joinable()) t.join();
}

bool WorkLane::offer(Job job) {
    {
        std::lock_guard l(m_);
        // Jobs beyond the free threads wait; at most limits_.queue of them.
        const std::size_t free = threads_.size() - busy_;
        // With 2 threads, 1 busy and a bound of 3, free is 1 and a job is refused once 4 are
        // queued. The first test keeps the unsigned subtraction from wrapping.
        const bool full = queue_.size() >= free && queue_.size() - free >= limits_.queue;
        if (stopping_ || full) return false;
        queue_.push_back({std::move(job), std::chrono::steady_clock::now()});
    }
    ready_.notify_one();
    return true;
}

void WorkLane::stop() {
    // Outlives the lock's scope, so the dropped jobs are destroyed with the mutex released.
    std::deque<Queued> dropped;
    {
        std::lock_guard l(m_);
        stopping_ = true;
        dropped.swap(queue_);
    }
    ready_.notify_all();
}

void WorkLane::work() {
    std::unique_lock l(m_);
    for (;;) {
        ready_.wait(l, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Queued next = std::move(queue_.front());
        queue_.pop_front();
        ++busy_;
        l.unlock();
        next.job(std::chrono::steady_clock::now() - next.since <= limits_.maxWait);
        next.job = nullptr;  // what it holds goes before the lock is taken again
        l.lock();
        --busy_;
    }
}

}  // namespace wokaroo::server
