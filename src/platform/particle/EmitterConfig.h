#pragma once

#include <optional>
#include <string>

#include "platform/display/Assets.h"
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
};

// An effect read: its config, or the reason it has none (naming the field at fault).
struct EmitterConfigRead {
    std::optional<EmitterConfig> config;
    std::string error;
};

// Reads an effect's JSON text.
EmitterConfigRead readEmitterConfig(const std::string& jsonText);
// Reads "eff/<name>.json" from the resources; a file that is not there is "missing".
EmitterConfigRead readEffectFile(const Assets& assets, const std::string& file);

}  // namespace wok
