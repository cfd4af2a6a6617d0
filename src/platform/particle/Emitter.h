#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/display/Node.h"
#include "platform/particle/EmitterConfig.h"

namespace wok {

struct Particle {
    double x = 0, y = 0;       // emitter's local units
    double vx = 0, vy = 0;     // units per second
    double age = 0, life = 1;  // ms
    double startSize = 0, endSize = 0;
    Color startColor, endColor;

    double t() const { return life > 0 ? age / life : 1; }
    double size() const { return startSize + (endSize - startSize) * t(); }
    Color color() const;
};

// A particle emitter node. Particles live in the emitter's local space, so
// moving the emitter carries them. It is stepped by the engine's animation
// phase; with the same seed and the same frame times it produces the same
// particles. A stopped emitter lets its living particles run out.
class Emitter : public Node {
public:
    explicit Emitter(EmitterConfig config, std::uint32_t seed = 1);

    const EmitterConfig& config() const { return config_; }
    void seed(std::uint32_t s) { rng_.seed(s); }

    void start();  // restarts the duration; emits from the next step
    void stop();   // no new particles
    void clearParticles() { particles_.clear(); }
    bool emitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool active() const { return emitting_ || !particles_.empty(); }

    const std::vector<Particle>& particles() const { return particles_; }
    size_t particleCount() const { return particles_.size(); }

    bool hasBox() const override { return false; }
    bool animates() const override { return active(); }
    void animate(double dtMs) override;

private:
    double vary(double base, double variance);
    void spawn();

    EmitterConfig config_;
    std::mt19937 rng_;
    std::vector<Particle> particles_;
    bool emitting_ = true;
    double elapsed_ = 0;  // ms since start
    double pending_ = 0;  // fractional particles owed
};

}  // namespace wok
