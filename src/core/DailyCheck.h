#pragma once

#include <functional>

namespace wok {

// The day rule the app-wide daily check runs: at most one of the two answers,
// onBonus with the streak day on a new bonus day, onSameDay on the same day.
class DailyCheck {
public:
    virtual ~DailyCheck() = default;
    virtual void init(std::function<void(int day)> onBonus, std::function<void()> onSameDay) = 0;
};

}  // namespace wok
