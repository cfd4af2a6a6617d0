// Small conversions between the display list's units and the renderer's pixels.
#pragma once

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/display/Geometry.h"
#include "platform/display/Node.h"

namespace wok::sdl {

inline Uint8 luma(Uint8 r, Uint8 g, Uint8 b) { return Uint8(std::lround(0.299 * r + 0.587 * g + 0.114 * b)); }

inline SDL_Color toSdl(const Color& c, float alpha, bool grey) {
    SDL_Color s{Uint8(std::clamp(c.r, 0.f, 1.f) * 255), Uint8(std::clamp(c.g, 0.f, 1.f) * 255),
                Uint8(std::clamp(c.b, 0.f, 1.f) * 255), Uint8(std::clamp(c.a * alpha, 0.f, 1.f) * 255)};
    if (grey) s.r = s.g = s.b = luma(s.r, s.g, s.b);
    return s;
}

inline Point toPixels(const ScreenGeometry& g, Point p) {
    return {p.x * g.scale + g.offsetX, p.y * g.scale + g.offsetY};
}

// Only scales and mirrors: the transform keeps rectangles upright.
inline bool upright(const Affine& m) {
    const double eps = 1e-9 * (std::abs(m.a) + std::abs(m.d) + 1e-300);
    return std::abs(m.b) <= eps && std::abs(m.c) <= eps;
}

// The pixels whose centres lie inside [x0, x1) x [y0, y1), as a triangle fill covers them.
inline SDL_Rect coveredPixels(double x0, double y0, double x1, double y1) {
    const int ax = int(std::ceil(x0 - 0.5)), ay = int(std::ceil(y0 - 0.5));
    return SDL_Rect{ax, ay, int(std::ceil(x1 - 0.5)) - ax, int(std::ceil(y1 - 0.5)) - ay};
}

// The content rectangle's pixels, rounded outwards.
inline SDL_Rect pixelBox(const ScreenGeometry& g, const Bounds& b) {
    const Point a = toPixels(g, {b.xMin, b.yMin}), c = toPixels(g, {b.xMax, b.yMax});
    const int x = int(std::floor(a.x)), y = int(std::floor(a.y));
    return SDL_Rect{x, y, int(std::ceil(c.x)) - x, int(std::ceil(c.y)) - y};
}

}  // namespace wok::sdl
