#pragma once

#include <optional>
#include <string>

namespace wok {

class GameData;
struct SharedVars;

// Three questions about the level in play: its start-of-level tip, whether
// the shop comes first, and whether the fried egg can be cooked.
class EventManager {
public:
    EventManager(const SharedVars& vars, const GameData& data) : vars_(vars), data_(data) {}

    // The tip of a stage-1 level (2-9), nothing elsewhere.
    static std::optional<std::string> autoHint(int stage, int level);
    // The shared level needs a side dish the player does not own (the stage is not looked at).
    bool autoShop() const;
    bool friedEgg() const;

private:
    const SharedVars& vars_;
    const GameData& data_;
};

}  // namespace wok
