#pragma once

#include <functional>
#include <utility>

#include "platform/loop/Ref.h"
#include "platform/timer/Timers.h"

namespace wok {

// The wok's burn timer: one tick a second from its start, handed to `onTick`, until stopped.
// Pausing keeps the time left in the second.
class BurnTimer {
public:
    BurnTimer(Timers& timers, std::function<void(const TimerEvent&)> onTick)
        : timers_(timers), onTick_(std::move(onTick)) {}
    ~BurnTimer() { timers_.cancel(handle_); }
    BurnTimer(const BurnTimer&) = delete;
    BurnTimer& operator=(const BurnTimer&) = delete;

    // Starts anew; `owner` gone, the ticks stop.
    void start(std::weak_ptr<LifeToken> owner) {
        stop();
        handle_ = timers_.every(1000, 0, onTick_, std::move(owner));
    }
    void stop() {
        if (handle_) timers_.cancel(handle_);
        handle_ = {};
    }
    void pause() {
        if (handle_) timers_.pause(handle_);
    }
    void resume() {
        if (handle_) timers_.resume(handle_);
    }
    bool running() const { return bool(handle_); }
    bool paused() const { return handle_ && timers_.isPaused(handle_); }

private:
    Timers& timers_;
    std::function<void(const TimerEvent&)> onTick_;
    TimerHandle handle_;
};

}  // namespace wok
