#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/loop/Ref.h"

namespace wok {

struct TimerHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TimerHandle&) const = default;
};

struct TimerEvent {
    int count = 0;  // 1 on the first tick
    TimerHandle handle;
};

using TimerCallback = std::function<void(const TimerEvent&)>;

// One-shot, n-times and endless timers on the platform clock. Timers due in a
// frame fire in time order, each seeing the clock at its own due time, so
// chains of timers keep exact periods whatever the frame rate.
class Timers {
public:
    explicit Timers(std::function<void(double)> setNow = {}) : setNow_(std::move(setNow)) {}

    // Fires once after `delayMs`.
    TimerHandle after(double delayMs, TimerCallback cb, Owner owner = {});
    TimerHandle after(double delayMs, std::function<void()> cb, Owner owner = {});
    // Fires every `periodMs`, `times` times in all; times <= 0 is endless.
    TimerHandle every(double periodMs, int times, TimerCallback cb, Owner owner = {});

    bool pause(TimerHandle h);  // keeps the time left in the period
    bool resume(TimerHandle h);
    bool cancel(TimerHandle h);
    void cancelAll();
    bool isActive(TimerHandle h) const;
    bool isPaused(TimerHandle h) const;
    double remaining(TimerHandle h) const;  // ms until the next tick; -1 when gone
    size_t count() const { return timers_.size(); }

    // Driven by the engine.
    void setTime(double now) { now_ = now; }
    double now() const { return now_; }
    void fireDue(double frameEnd, uint64_t frame);

private:
    struct Timer {
        double due = 0;
        double period = 0;
        double left = 0;  // time left while paused
        int times = 1;    // <= 0 endless
        int fired = 0;
        bool paused = false;
        bool zeroDelay = false;
        uint64_t createdFrame = 0;
        Owner owner;
        TimerCallback cb;
    };

    std::function<void(double)> setNow_;
    std::map<uint64_t, Timer> timers_;
    uint64_t nextId_ = 1;
    double now_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace wok
