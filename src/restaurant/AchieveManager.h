#pragma once

#include <functional>
#include <string>

namespace wok {

class GameData;

// The achievement counters a level moves, and the badge each change may
// award. Everything lives in the player record, saved after each change.
class AchieveManager {
public:
    // onBadge: a badge was earned and its reward waits (the top bar's alert).
    AchieveManager(GameData& data, std::function<void()> onBadge)
        : data_(data), onBadge_(std::move(onBadge)) {}

    // "serve_1", "serve_2" and "star" add the value; "level" and "stage" only
    // raise their counter ("stage" below 4). Returns whether a counter changed.
    bool set(const std::string& kind, long long value);
    // Awards the badge of the group's highest requirement reached, if not yet earned.
    void checkBadges(long long count, const std::string& group);
    // Nothing to set up or let go: the counters and badges live in the player record.
    void init() {}
    void free() {}

private:
    GameData& data_;
    std::function<void()> onBadge_;
};

}  // namespace wok
