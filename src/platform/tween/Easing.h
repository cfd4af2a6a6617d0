/*
 * Plain functions that shape tween progress, each taking 0 to 0 and, apart from the there-and-back
 * loop, 1 to 1.
 */
#pragma once

#include <cmath>

namespace wok {

// Easing functions map progress t in [0, 1] to an eased fraction.
using Easing = double (*)(double);

namespace ease {
inline double linear(double t) { return t; }
inline double inQuad(double t) { return t * t; }
inline double outQuad(double t) { return t * (2 - t); }
// Both halves give 0.5 at t = 0.5, so the curve has no jump.
inline double inOutQuad(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }
inline double inCubic(double t) { return t * t * t; }
inline double outCubic(double t) {
    double u = t - 1;
    return u * u * u + 1;
}
inline double inOutSine(double t) { return -(std::cos(M_PI * t) - 1) / 2; }
inline double outSine(double t) { return std::sin(t * M_PI / 2); }
inline double inSine(double t) { return 1 - std::cos(t * M_PI / 2); }
// Rises above 1 before settling back on it.
inline double outBack(double t) {
    const double s = 1.70158;
    double u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}
// Dips below 0 first: t = 0.5 gives about -0.088.
inline double inBack(double t) {
    const double s = 1.70158;
    return t * t * ((s + 1) * t - s);
}
// The power alone would stop at about 0.999 for t = 1, so the end is set apart.
inline double outExpo(double t) { return t >= 1 ? 1 : 1 - std::pow(2, -10 * t); }
// Four parabolas that meet at 1; each shift of t centres the next one on its own low point.
inline double outBounce(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
// Goes to the target and back within one iteration.
inline double continuousLoop(double t) { return t < 0.5 ? 2 * t : 2 - 2 * t; }
}  // namespace ease

}  // namespace wok
