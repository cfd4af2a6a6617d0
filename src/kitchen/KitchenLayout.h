#pragma once

#include <string_view>

namespace wok {

// Where the kitchen puts its pictures, in units of the kitchen scale s on a
// 480 x 360 s canvas: x from the canvas centre, y down from its top, each
// picture's bottom centre. The canvas is centred on the screen and stands on
// its bottom edge. At 4:3 the canvas is the whole screen; on wider screens a
// spot moves by (dx, dy), in proportion up to the extra width of 16:9
// (kSpreadWidth units each side), so the items beside the wok spread out and
// the baskets clear the order cards' corner. The plate keeps its x: it stands
// 160 units (0.6 of a drawer width, as the layout is drawn) right of the drawer. Everything stands behind the wok
// in drawing order; the wok's bowl fills only the lower half of its picture.
struct KitchenSpot {
    std::string_view name;
    double x, y;  // bottom centre at 4:3
    double w, h;  // picture size
    double dx = 0, dy = 0;  // the move from 16:9 on
};

inline constexpr double kCanvasW = 480, kCanvasH = 360;
inline constexpr double kSpreadWidth = 78;

inline constexpr KitchenSpot kKitchenLayout[] = {
    {"stove", 0, 318, 192, 128},
    {"pan", 0, 214, 448, 224},
    {"pan_2", 0, 214, 342, 66},
    {"shelf_high", 0, 108, 640, 36},  // its top, where the items stand, at y 78
    {"shelf", 0, 158, 640, 36},       // at y 128
    {"drawer", 0, 360, 480, 132},
    {"drawer_med", 0, 304, 480, 14},
    {"drawer_top", 0, 242, 480, 16},
    {"custom_view", 190, 356, 96, 96, 80},
    {"plate", 160, 262, 144, 72, 0, -30},
    // baskets: the lower row behind the bar, the upper in front of it
    {"basket_ayam", -152, 356, 160, 72, 90},
    {"basket_pete", 20, 356, 160, 72, 90},
    {"basket_sosis", -152, 304, 160, 72, 90},
    {"basket_leek", 20, 304, 160, 72, 90},
    // bottles on the counter left of the wok
    {"oil", -219, 233, 42, 152, -78},
    {"soy", -176.8, 233, 42, 152, -78},
    {"water", -134.6, 233, 42, 152, -78},
    // right of the wok, behind the plate
    {"chili", 192, 190, 72, 96, 88},
    // the shelf behind the wok, clear of the top corners' buttons and of the
    // mode bar's menu button at the top centre
    {"noodle", -141, 78, 128, 72, -59},
    {"rice", -70, 140, 128, 90, -56, 12},
    {"cracker", 80, 114, 112, 112, 96},
    {"egg", 46, 136, 96, 64, 70},
    {"pickle", 122, 140, 64, 80, 80},
    {"spice", 192, 136, 72, 96, 80},
};

constexpr const KitchenSpot* kitchenSpot(std::string_view name) {
    for (const auto& s : kKitchenLayout)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace wok
