/*
 * Keeps timers in a map by id and fires them from fireDue, which the engine calls with the frame's
 * end time and number. Each firing first moves the shared time to that timer's due time, so a
 * callback that adds a timer counts from there. Pausing stores the time left, and resuming turns
 * it back into a due time.
 */
#include "platform/timer/Timers.h"

#include <algorithm>

#include "platform/loop/Clock.h"

namespace wok {

TimerHandle Timers::every(double periodMs, int times, TimerCallback cb, Owner owner) {
    Timer t;
    t.zeroDelay = periodMs <= 0;
    t.period = std::max(periodMs, 0.0);
    t.due = now_ + t.period;
    t.times = times;
    t.createdFrame = frame_;
    t.owner = std::move(owner);
    t.cb = std::move(cb);
    const uint64_t id = nextId_++;
    timers_.emplace(id, std::move(t));
    return TimerHandle{id};
}

TimerHandle Timers::after(double delayMs, TimerCallback cb, Owner owner) {
    return every(delayMs, 1, std::move(cb), std::move(owner));
}

TimerHandle Timers::after(double delayMs, std::function<void()> cb, Owner owner) {
    return after(delayMs, TimerCallback([cb = std::move(cb)](const TimerEvent&) { cb(); }), std::move(owner));
}

bool Timers::pause(TimerHandle h) {
    auto it = timers_.find(h.id);
    if (it == timers_.end() || it->second.paused) return false;
    it->second.paused = true;
    // With due 100 and time 70, 30 ms are left; resumed at 500, the timer is due at 530.
    it->second.left = std::max(0.0, it->second.due - now_);
    return true;
}

bool Timers::resume(TimerHandle h) {
    auto it = timers_.find(h.id);
    if (it == timers_.end() || !it->second.paused) return false;
    it->second.paused = false;
    it->second.due = now_ + it->second.left;
    return true;
}

bool Timers::cancel(TimerHandle h) { return timers_.erase(h.id) > 0; }

void Timers::cancelAll() { timers_.clear(); }

bool Timers::isActive(TimerHandle h) const { return timers_.count(h.id) > 0; }

bool Timers::isPaused(TimerHandle h) const {
    auto it = timers_.find(h.id);
    return it != timers_.end() && it->second.paused;
}

double Timers::remaining(TimerHandle h) const {
    auto it = timers_.find(h.id);
    if (it == timers_.end()) return -1;
    return it->second.paused ? it->second.left : std::max(0.0, it->second.due - now_);
}

void Timers::fireDue(double frameEnd, uint64_t frame) {
    frame_ = frame;
    // Each pass scans afresh, because the callback just run may have added, paused or cancelled
    // timers.
    while (true) {
        // Earliest due timer; ties go to the older timer (lower id).
        uint64_t bestId = 0;
        double bestDue = 0;
        for (auto it = timers_.begin(); it != timers_.end();) {
            Timer& t = it->second;
            if (t.owner.gone()) {
                it = timers_.erase(it);
                continue;
            }
            // The slack admits a timer due just past the frame end. A zero-delay timer must wait
            // for a later frame than the one it was made in, or one that re-adds itself would keep
            // this loop running.
            const bool eligible =
                !t.paused && t.due <= frameEnd + kDueSlackMs && !(t.zeroDelay && t.createdFrame >= frame);
            if (eligible && (bestId == 0 || t.due < bestDue)) {
                bestId = it->first;
                bestDue = t.due;
            }
            ++it;
        }
        if (bestId == 0) break;
        auto it = timers_.find(bestId);
        Timer& t = it->second;
        // Time never steps back for a timer that is overdue.
        const double fireTime = std::max(now_, t.due);
        now_ = fireTime;
        if (setNow_) setNow_(fireTime);
        t.fired += 1;
        TimerEvent ev{t.fired, TimerHandle{bestId}};
        const bool last = t.times > 0 && t.fired >= t.times;
        // The callback is held locally because it may cancel its own timer, which would destroy
        // the stored one while it runs.
        TimerCallback cb = last ? std::move(t.cb) : t.cb;
        if (last) {
            timers_.erase(it);
        } else {
            // Counting from the fire time lets one long frame catch up: due at 5 with period 10, a
            // frame from 0 to 32 fires it at 5, 15 and 25.
            t.due = fireTime + t.period;
            // A zero period ticks once per frame.
            if (t.zeroDelay) t.createdFrame = frame;
        }
        if (cb) cb(ev);
    }
    // The slack can carry the last firing slightly past frameEnd, so the later time is kept.
    now_ = std::max(now_, frameEnd);
    if (setNow_) setNow_(now_);
}

}  // namespace wok
