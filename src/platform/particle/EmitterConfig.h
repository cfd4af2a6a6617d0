#pragma once

#include <string>

#include "platform/display/Node.h"

namespace wok {

// A particle effect as described by "eff/<name>.json" (format in assets/README.md).
// Sizes are diameters in units, angles in degrees (0 = right, 90 = down on
// screen), speeds in units per second, times in ms.
struct EmitterConfig {
    std::string texture;  // picture under res/, e.g. "img/eff/particle.png"
    int maxParticles = 100;
    double duration = -1;      // emission time in ms; -1 emits until stopped
    double emissionRate = 20;  // particles per second
    double lifespan = 1000, lifespanVariance = 0;
    double angle = -90, angleVariance = 0;
    double speed = 50, speedVariance = 0;
    double gravityX = 0, gravityY = 0;                // units per second squared
    double sourceVarianceX = 0, sourceVarianceY = 0;  // spawn offset range around the origin
    double startSize = 16, startSizeVariance = 0;
    double endSize = 16, endSizeVariance = 0;
    Color startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
    bool additive = false;

    // Throws std::runtime_error naming `fileName` and the offending field.
    static EmitterConfig parse(const std::string& jsonText, const std::string& fileName);
};

}  // namespace wok
