#pragma once

#include <cstdint>
#include <string>

namespace wok {

class GameData;
class ShopData;

// The level rules the menus rely on, until the level's own rule modules
// answer them.
namespace LevelRules {
// The chosen level is the unlock level of a side dish the player does not own.
bool needsShopFirst(int level, const ShopData& shop, const GameData& data);
// "level": raises "n_level_completed" to n when n is larger.
void raiseCounter(GameData& data, const std::string& name, int64_t n);
}  // namespace LevelRules

}  // namespace wok
