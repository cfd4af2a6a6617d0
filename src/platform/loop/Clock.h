#pragma once

namespace wok {

// Frame times are sums of float steps: what falls due within this much of a
// frame's end is due in that frame (timers, tweens, scene fades).
inline constexpr double kDueSlackMs = 1e-9;

// The only source of time for the platform and the game. The desktop backend
// reads the system's monotonic ticks; tests use ManualClock and advance it.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary origin; never goes backwards.
    virtual double nowMs() const = 0;
};

// A clock that only moves when told to.
class ManualClock final : public Clock {
public:
    double nowMs() const override { return now_; }
    void set(double ms) {
        if (ms > now_) now_ = ms;
    }
    void advance(double ms) {
        if (ms > 0) now_ += ms;
    }

private:
    double now_ = 0;
};

}  // namespace wok
