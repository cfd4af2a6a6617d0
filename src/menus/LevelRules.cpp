/*
 * Checks the shop list for a side dish the player still lacks at a given level, and raises the
 * stored count of completed levels without ever lowering it.
 */
#include "menus/LevelRules.h"

#include "core/GameData.h"
#include "core/ShopData.h"

namespace wok::LevelRules {

bool needsShopFirst(int level, const ShopData& shop, const GameData& data) {
    // The unlock level must match exactly: an unowned dish of level 5 counts at level 5 but not at
    // level 6.
    for (const ShopItemRecord& e : shop.data())
        if (e.ingredient && e.unlock == level && data.getIngredient(e.id) == 0) return true;
    return false;
}

void raiseCounter(GameData& data, const std::string& name, int64_t n) {
    if (name != "level") return;
    if (n > data.getAchievement("n_level_completed")) data.updateAchievement("n_level_completed", n, true);
}

}  // namespace wok::LevelRules
