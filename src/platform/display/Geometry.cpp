/*
 * Provides the arithmetic that places nodes and fits the logical screen into a window. Affine maps
 * are built, chained and inverted here. forScreen() chooses the logical size from the aspect ratio
 * and hands over to fitWindow(), which sets scale and offsets and can be called again for another
 * window size.
 */
#include "platform/display/Geometry.h"

#include <algorithm>
#include <cmath>

namespace wok {

// Scales first, then rotates, then moves; 90 degrees turn (1, 0) into (0, 1).
Affine Affine::compose(double x, double y, double rotationDeg, double sx, double sy) {
    Affine m;
    if (rotationDeg == 0) {
        m.a = sx;
        m.b = 0;
        m.c = 0;
        m.d = sy;
    } else {
        const double r = rotationDeg * M_PI / 180.0;
        const double cs = std::cos(r), sn = std::sin(r);
        m.a = cs * sx;
        m.b = sn * sx;
        m.c = -sn * sy;
        m.d = cs * sy;
    }
    m.tx = x;
    m.ty = y;
    return m;
}

Affine Affine::operator*(const Affine& o) const {
    Affine m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

bool Affine::invertible() const { return std::abs(a * d - b * c) > 1e-12; }

Affine Affine::inverse() const {
    const double det = a * d - b * c;
    Affine m;
    // A map that can't be inverted yields the identity, so callers need to ask invertible() first.
    if (std::abs(det) <= 1e-12) return m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // Uses the inverted a to d from above: scale 2 with offset 10 inverts to 0.5 and -5, taking 14
    // back to 2.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

Bounds Affine::mapRect(double x, double y, double w, double h) const {
    // All four corners are needed, since rotation or a negative scale changes which ones are
    // outermost.
    const Point p[4] = {apply({x, y}), apply({x + w, y}), apply({x, y + h}), apply({x + w, y + h})};
    Bounds bd{p[0].x, p[0].y, p[0].x, p[0].y};
    for (int i = 1; i < 4; ++i) {
        bd.xMin = std::min(bd.xMin, p[i].x);
        bd.xMax = std::max(bd.xMax, p[i].x);
        bd.yMin = std::min(bd.yMin, p[i].y);
        bd.yMax = std::max(bd.yMax, p[i].y);
    }
    return bd;
}

ScreenGeometry ScreenGeometry::forScreen(int pixelW, int pixelH) {
    ScreenGeometry g;
    long L = std::max(pixelW, pixelH), S = std::min(pixelW, pixelH);
    if (S <= 0) {
        L = 480;
        S = 320;
    }
    // Integer arithmetic keeps the ceilings exact (1136 x 640 must give 568, not 569).
    const bool wide = 2 * L > 3 * S;    // ratio > 1.5
    const bool narrow = 2 * L < 3 * S;  // ratio < 1.5
    // Adding the divisor less one rounds up: 1024 x 768 is narrow, giving 480 by 360. At exactly
    // 1.5 both formulas run and give 480 by 320.
    g.height = wide ? 320.0 : double((480 * S + L - 1) / L);
    g.width = narrow ? 480.0 : double((320 * L + S - 1) / S);
    return g.fitWindow(pixelW > 0 ? pixelW : int(g.width), pixelH > 0 ? pixelH : int(g.height));
}

ScreenGeometry ScreenGeometry::fitWindow(int pixelW, int pixelH) const {
    ScreenGeometry g = *this;
    g.pixelWidth = std::max(1, pixelW);
    g.pixelHeight = std::max(1, pixelH);
    // The smaller ratio lets both sides fit: 480 x 320 in 1000 x 640 gets scale 2 and offsetX 20.
    g.scale = std::min(g.pixelWidth / g.width, g.pixelHeight / g.height);
    g.offsetX = (g.pixelWidth - g.width * g.scale) / 2;
    g.offsetY = (g.pixelHeight - g.height * g.scale) / 2;
    return g;
}

}  // namespace wok
