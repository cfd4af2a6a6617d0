#pragma once

#include <string_view>

namespace wok {

// Where the kitchen puts its pictures, in units of the kitchen scale s: x from the centre of a
// 480 x 360 s canvas, y down from its top, each picture's bottom centre. The canvas is centred on
// the screen and stands on its bottom edge; the drawer fills its width, and the items beside the
// wok and the back button reach out to kLayoutW, so the baskets clear the order cards' corner at
// the lower left. The plate stands 160 units (0.6 of a drawer width, as the layout is drawn)
// right of the drawer. Everything stands behind the wok in drawing order; the wok's bowl fills
// only the lower half of its picture.
struct KitchenSpot {
    std::string_view name;
    double x, y;  // bottom centre
    double w, h;  // picture size
};

inline constexpr double kCanvasW = 480, kCanvasH = 360;
inline constexpr double kLayoutW = 638;  // what the items span side to side, and a unit at each edge
// The kitchen scale at which the order cards keep their full size: the canvas on the 320 units
// of every screen from 3:2 on. They shrink with the kitchen below it.
inline constexpr double kFullCardScale = 320.0 / 360;

// The cart behind the kitchen, drawn on one 1280 x 720 grid for 16:9: the desk as high as 9/8 of
// the canvas, the poles' middles 10 units (times s) inside the screen's edges.
inline constexpr double kDeskRise = 1.125;
inline constexpr double kPoleInset = 10;
inline constexpr double kAwningW = 2560, kAwningH = 232;  // on the grid

inline constexpr KitchenSpot kKitchenLayout[] = {
    {"stove", 0, 318, 192, 128},
    {"pan", 0, 214, 448, 224},
    {"pan_2", 0, 214, 342, 66},
    {"shelf_high", 0, 108, 640, 36},  // its top, where the items stand, at y 78
    {"shelf", 0, 158, 640, 36},       // at y 128
    {"drawer", 0, 360, 480, 132},
    {"drawer_med", 0, 304, 480, 14},
    {"drawer_top", 0, 242, 480, 16},
    {"custom_view", 270, 356, 96, 96},
    {"plate", 160, 232, 144, 72},
    // baskets: the lower row behind the bar, the upper in front of it
    {"basket_ayam", -62, 356, 160, 72},
    {"basket_pete", 110, 356, 160, 72},
    {"basket_sosis", -62, 304, 160, 72},
    {"basket_leek", 110, 304, 160, 72},
    // bottles on the counter left of the wok
    {"oil", -297, 233, 42, 152},
    {"soy", -254.8, 233, 42, 152},
    {"water", -212.6, 233, 42, 152},
    // right of the wok, behind the plate
    {"chili", 280, 190, 72, 96},
    // the shelf behind the wok, clear of the top corners' buttons and of the
    // mode bar's menu button at the top centre
    {"noodle", -200, 78, 128, 72},
    {"rice", -126, 152, 128, 90},
    {"cracker", 190, 114, 112, 112},
    {"egg", 116, 136, 96, 64},
    {"pickle", 202, 140, 64, 80},
    {"spice", 272, 136, 72, 96},
};

constexpr const KitchenSpot* kitchenSpot(std::string_view name) {
    for (const auto& s : kKitchenLayout)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace wok
