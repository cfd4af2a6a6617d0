#pragma once

namespace wok {

struct Point {
    double x = 0, y = 0;
};

struct Bounds {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double width() const { return xMax - xMin; }
    double height() const { return yMax - yMin; }
    bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    bool overlaps(const Bounds& o) const {
        return xMin <= o.xMax && o.xMin <= xMax && yMin <= o.yMax && o.yMin <= yMax;
    }
};

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine compose(double x, double y, double rotationDeg, double sx, double sy);
    Affine operator*(const Affine& o) const;  // this after o
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    bool invertible() const;
    Affine inverse() const;
    // Axis-aligned bounds of the rectangle (x, y, w, h) mapped by this.
    Bounds mapRect(double x, double y, double w, double h) const;
};

// The logical screen: its size in units, and how it maps onto the window's pixels.
struct ScreenGeometry {
    int pixelWidth = 0, pixelHeight = 0;  // the window (or device screen) in pixels
    double width = 480, height = 320;     // logical content size in units
    double scale = 1;                     // pixels per unit
    double offsetX = 0, offsetY = 0;      // letterbox offset in pixels

    // Logical size for a device screen, from its aspect ratio: the short side is
    // 320 units for ratios above 1.5, the long side 480 for ratios below.
    static ScreenGeometry forScreen(int pixelW, int pixelH);
    // Same logical size, letterboxed and centred in a window of another size.
    ScreenGeometry fitWindow(int pixelW, int pixelH) const;

    double contentCenterX() const { return width / 2; }
    double contentCenterY() const { return height / 2; }
    double visibleWidth() const { return pixelWidth / scale; }
    double visibleHeight() const { return pixelHeight / scale; }
    double screenOriginX() const { return -offsetX / scale; }  // left edge of the visible screen
    double screenOriginY() const { return -offsetY / scale; }
    double visibleCenterX() const {
        return screenOriginX() + visibleWidth() / 2;
    }  // centre of the visible screen
    double visibleCenterY() const { return screenOriginY() + visibleHeight() / 2; }
    double leftEdge() const { return screenOriginX(); }
    double rightEdge() const { return screenOriginX() + visibleWidth(); }
    // Pictures with the "@2x" suffix replace plain ones at two pixels per unit or more.
    bool useHd() const { return scale >= 2.0; }

    Point toContent(double px, double py) const { return {(px - offsetX) / scale, (py - offsetY) / scale}; }
};

}  // namespace wok
