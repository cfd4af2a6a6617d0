#pragma once

#include <functional>

namespace wok {

// What the app-wide services ask of the stage map scene ("StageSelection").
class StageMapPort {
public:
    virtual ~StageMapPort() = default;
    // Moves the stage map up (true) or back (false) in 200 ms, clear of an android banner.
    virtual void moveup(bool up, std::function<void()> onDone) = 0;
    // Shows the offer of today's rewarded video.
    virtual void showVideoAds() = 0;
    // Shows the new coin and gem counts.
    virtual void updateHud(long long coins, long long gems) = 0;
};

// The daily bonus check: whether today is a new bonus day, and the streak day
// when it is.
class DailyCheck {
public:
    virtual ~DailyCheck() = default;
    virtual void check(std::function<void(int day)> newDay, std::function<void()> sameDay) = 0;
};

}  // namespace wok
