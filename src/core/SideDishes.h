#pragma once

#include <array>
#include <string_view>

#include "core/Catalogue.h"

namespace wok {

// The side dishes, each with the first level (on any stage) that needs it:
// the player is sent to the shop before that level until it is owned.
struct SideDishLevel {
    const char* id;
    int level;
};
// From the catalogue, in the order of their levels.
inline constexpr std::array<SideDishLevel, 5> kSideDishes = [] {
    std::array<SideDishLevel, 5> out{};
    size_t n = 0;
    for (const auto& e : kIngredients) {
        if (e.role != IngredientRole::sideDish) continue;
        size_t at = n++;
        for (; at > 0 && out[at - 1].level > e.neededFrom; --at) out[at] = out[at - 1];
        out[at] = {e.id, e.neededFrom};
    }
    return out;
}();

inline const SideDishLevel* findSideDish(std::string_view id) {
    for (const auto& d : kSideDishes)
        if (id == d.id) return &d;
    return nullptr;
}

// The wishes of an order besides its side dish.
inline constexpr std::array<const char*, 3> kOrderExtras{"double_chili", "double_egg", "no_chili"};
inline bool isOrderExtra(std::string_view w) {
    for (const char* e : kOrderExtras)
        if (w == e) return true;
    return false;
}

}  // namespace wok
