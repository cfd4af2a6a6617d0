#pragma once

#include <array>
#include <string_view>

namespace wok {

// The side dishes, each with the first level (on any stage) that needs it:
// the player is sent to the shop before that level until it is owned.
struct SideDishLevel {
    const char* id;
    int level;
};
inline constexpr std::array<SideDishLevel, 5> kSideDishes{{{"pete", 5}, {"ayam", 7}, {"sosis", 10}, {"baso", 13}, {"lamb", 16}}};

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
