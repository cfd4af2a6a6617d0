#include "menus/LevelRules.h"

#include "core/GameData.h"
#include "core/JsonNumber.h"
#include "core/ShopData.h"

namespace wok::LevelRules {

bool needsShopFirst(int level, const ShopData& shop, const GameData& data) {
    const auto& items = shop.data();
    for (size_t i = 0; i < items.size() && i < 5; ++i) {
        const auto& e = items[i];
        if (!e.contains("id") || !e["id"].is_string() || !e.contains("unlock")) continue;
        const auto unlock = jsonNumber(e["unlock"]);
        if (unlock && *unlock == level && data.getIngredient(e["id"].get<std::string>()) == 0) return true;
    }
    return false;
}

void raiseCounter(GameData& data, const std::string& name, int64_t n) {
    if (name != "level") return;
    if (n > data.getAchievement("n_level_completed")) data.updateAchievement("n_level_completed", n, true);
}

}  // namespace wok::LevelRules
