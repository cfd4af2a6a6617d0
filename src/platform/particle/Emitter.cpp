/*
 * Simulates particles in step with the frame time. Each animate() call first ages, moves and
 * removes the living ones, then adds the new ones owed for that step, so a new particle is first
 * moved on the next step. start() and stop() only switch the emission; living particles go on
 * until their life ends.
 */
#include "platform/particle/Emitter.h"

#include <algorithm>
#include <cmath>

namespace wok {

namespace {
float lerp(float a, float b, double t) { return float(a + (b - a) * t); }
float clamp01(double v) { return float(std::clamp(v, 0.0, 1.0)); }
}  // namespace

Color Particle::color() const {
    const double k = std::clamp(t(), 0.0, 1.0);
    return {lerp(startColor.r, endColor.r, k), lerp(startColor.g, endColor.g, k),
            lerp(startColor.b, endColor.b, k), lerp(startColor.a, endColor.a, k)};
}

Emitter::Emitter(EmitterConfig config, std::uint32_t seed)
    : Node(NodeKind::Emitter), config_(std::move(config)), rng_(seed) {
    // Spawning stops at maxParticles, so the list does not have to grow while running.
    particles_.reserve(size_t(std::max(0, config_.maxParticles)));
}

void Emitter::start() {
    emitting_ = true;
    elapsed_ = 0;
    pending_ = 0;
}

void Emitter::stop() {
    emitting_ = false;
    pending_ = 0;
}

// Uniform in [base - variance, base + variance]. The draw is made from the
// raw generator output so the sequence is the same on every standard library.
double Emitter::vary(double base, double variance) {
    // Takes one draw even when the variance is 0. For base 50, variance 10 and u = 0.25 the result
    // is 45.
    const double u = double(rng_()) / double(std::mt19937::max());
    return base + variance * (2 * u - 1);
}

// The order of the draws is part of the result: moving one changes what a given seed produces.
void Emitter::spawn() {
    Particle p;
    p.x = vary(0, config_.sourceVarianceX);
    p.y = vary(0, config_.sourceVarianceY);
    const double a = vary(config_.angle, config_.angleVariance) * M_PI / 180.0;
    const double s = vary(config_.speed, config_.speedVariance);
    p.vx = std::cos(a) * s;
    p.vy = std::sin(a) * s;
    // At least 1 ms, so that age / life never divides by zero.
    p.life = std::max(1.0, vary(config_.lifespan, config_.lifespanVariance));
    p.startSize = std::max(0.0, vary(config_.startSize, config_.startSizeVariance));
    p.endSize = std::max(0.0, vary(config_.endSize, config_.endSizeVariance));
    auto col = [&](const Color& c, const Color& v) {
        const float r = clamp01(vary(c.r, v.r));
        const float g = clamp01(vary(c.g, v.g));
        const float b = clamp01(vary(c.b, v.b));
        const float al = clamp01(vary(c.a, v.a));
        return Color{r, g, b, al};
    };
    p.startColor = col(config_.startColor, config_.startColorVariance);
    p.endColor = col(config_.endColor, config_.endColorVariance);
    particles_.push_back(p);
}

void Emitter::animate(double dtMs) {
    // NaN is turned away here as well.
    if (!(dtMs > 0)) return;
    const double dt = dtMs / 1000.0;
    // Age and move the living particles.
    for (Particle& p : particles_) {
        p.age += dtMs;
        p.vx += config_.gravityX * dt;
        p.vy += config_.gravityY * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    if (!emitting_) return;
    // Emit for the part of this step inside the duration.
    double span = dtMs;
    // With a duration of 100, 90 elapsed and a step of 16, only 10 ms emit.
    if (config_.duration >= 0) span = std::clamp(config_.duration - elapsed_, 0.0, dtMs);
    elapsed_ += dtMs;
    // At 20 per second a 16 ms step owes 0.32, so the first particle comes on the fourth step, at
    // 1.28.
    pending_ += config_.emissionRate * span / 1000.0;
    while (pending_ >= 1) {
        pending_ -= 1;
        // Particles owed while the list is full are dropped, so no burst follows when room
        // appears.
        if (int(particles_.size()) < config_.maxParticles) spawn();
    }
    if (config_.duration >= 0 && elapsed_ >= config_.duration) stop();
}

}  // namespace wok
