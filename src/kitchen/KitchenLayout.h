#pragma once

#include <string_view>

namespace wok {

// Where the kitchen puts its pictures, in units of the kitchen scale s on a
// 480 x 360 s canvas: x from the canvas centre, y down from its top, each
// picture's bottom centre. The canvas is centred on the screen and stands on
// its bottom edge. The shelf items stand in front of the wok, the drawer behind it.
struct KitchenSpot {
    std::string_view name;
    double x, y;  // bottom centre
    double w, h;  // picture size
};

inline constexpr double kCanvasW = 480, kCanvasH = 360;

inline constexpr KitchenSpot kKitchenLayout[] = {
    {"stove", 0, 262, 192, 128},
    {"pan", 0, 218, 448, 224},
    {"pan_2", 0, 218, 342, 66},
    {"drawer", 0, 360, 480, 132},
    {"drawer_med", 0, 304, 480, 14},
    {"drawer_top", 0, 242, 480, 16},
    {"custom_view", 190, 356, 96, 96},
    {"plate", 160, 254, 144, 72},
    // baskets: the lower row behind the bar, the upper in front of it
    {"basket_ayam", -152, 356, 160, 72},
    {"basket_pete", 20, 356, 160, 72},
    {"basket_sosis", -152, 304, 160, 72},
    {"basket_leek", 20, 304, 160, 72},
    // bottles, left of the wok
    {"oil", -218, 206, 42, 152},
    {"soy", -174, 206, 42, 152},
    {"water", -130, 206, 42, 152},
    // the shelf over the wok's far rim and right side, clear of the top corners' buttons
    // and of free cook's menu button at the top centre
    {"noodle", -134, 58, 128, 72},
    {"spice", 76, 79, 72, 96},
    {"pickle", 146, 59, 64, 80},
    {"cracker", -62, 171, 112, 112},
    {"rice", 17, 149, 128, 90},
    {"chili", 138, 129, 72, 96},
    {"egg", 145, 183, 96, 64},
};

constexpr const KitchenSpot* kitchenSpot(std::string_view name) {
    for (const auto& s : kKitchenLayout)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace wok
