/*
 * Reads a particle effect from JSON text or from a resource file into a config. Reader checks one
 * field at a time and throws a Fault at the first broken rule; readEmitterConfig() catches it and
 * returns its text as the error. Absent optional fields keep the defaults that EmitterConfig
 * declares, and keys that are not looked up are ignored.
 */
#include "platform/particle/EmitterConfig.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/json/CappedJson.h"

namespace wok {

namespace {

using nlohmann::json;

// The first broken rule: it ends the read, caught in readEmitterConfig alone.
struct Fault {
    std::string why;
};

// Each reader method returns without touching its output when the key is absent, which is how the
// defaults survive.
struct Reader {
    const json& j;

    [[noreturn]] void fail(const std::string& field, const std::string& why) const {
        // Gives, for example, "field 'speed' is out of range".
        throw Fault{"field '" + field + "' " + why};
    }
    void number(const char* key, double& out, double lo, double hi) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_number()) fail(key, "must be a number");
        const double v = it->get<double>();
        // Both bounds are themselves allowed.
        if (!std::isfinite(v) || v < lo || v > hi) fail(key, "is out of range");
        out = v;
    }
    void color(const char* key, Color& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_array() || it->size() < 3 || it->size() > 4)
            fail(key, "must be [r, g, b] or [r, g, b, a] in 0..1");
        // Alpha starts at 1, so [1, 0, 0] reads as opaque red.
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < it->size(); ++i) {
            const json& v = (*it)[i];
            if (!v.is_number()) fail(key, "must hold numbers");
            const double d = v.get<double>();
            if (!std::isfinite(d) || d < 0 || d > 1) fail(key, "components must be in 0..1");
            c[i] = float(d);
        }
        out = {c[0], c[1], c[2], c[3]};
    }
    // The limit holds for each axis and in both directions.
    void vec2(const char* key, double& x, double& y, double limit) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            fail(key, "must be [x, y]");
        // Stored before the range check, which does no harm: a failure throws, and the half-filled
        // config is never returned.
        x = (*it)[0].get<double>();
        y = (*it)[1].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > limit || std::abs(y) > limit)
            fail(key, "is out of range");
    }
};

EmitterConfig read(const json& j) {
    if (!j.is_object()) throw Fault{"the effect must be a JSON object"};
    Reader r{j};
    EmitterConfig c;
    auto tex = j.find("texture");
    // The texture is the one field an effect must have.
    if (tex == j.end() || !tex->is_string() || tex->get<std::string>().empty())
        r.fail("texture", "must name a picture");
    c.texture = tex->get<std::string>();
    // Goes through a double so that number() can check it: 100.0 is accepted, while 2.5 passes the
    // range and fails the whole-number test.
    double maxP = c.maxParticles;
    r.number("maxParticles", maxP, 1, 10000);
    if (maxP != std::floor(maxP)) r.fail("maxParticles", "must be a whole number");
    c.maxParticles = int(maxP);
    r.number("duration", c.duration, -1, 1e9);
    // The range above still lets -0.5 through; of the negative values only -1 has a meaning.
    if (c.duration < 0 && c.duration != -1) r.fail("duration", "must be -1 (endless) or at least 0");
    r.number("emissionRate", c.emissionRate, 0, 100000);
    r.number("lifespan", c.lifespan, 1, 1e7);
    r.number("lifespanVariance", c.lifespanVariance, 0, 1e7);
    r.number("angle", c.angle, -3600, 3600);
    r.number("angleVariance", c.angleVariance, 0, 3600);
    r.number("speed", c.speed, -1e5, 1e5);
    r.number("speedVariance", c.speedVariance, 0, 1e5);
    r.vec2("gravity", c.gravityX, c.gravityY, 1e6);
    r.vec2("sourceVariance", c.sourceVarianceX, c.sourceVarianceY, 1e5);
    // vec2() limits the magnitude alone, so the sign needs its own check.
    if (c.sourceVarianceX < 0 || c.sourceVarianceY < 0) r.fail("sourceVariance", "must not be negative");
    r.number("startSize", c.startSize, 0, 1e4);
    r.number("startSizeVariance", c.startSizeVariance, 0, 1e4);
    r.number("endSize", c.endSize, 0, 1e4);
    r.number("endSizeVariance", c.endSizeVariance, 0, 1e4);
    r.color("startColor", c.startColor);
    r.color("startColorVariance", c.startColorVariance);
    r.color("endColor", c.endColor);
    r.color("endColorVariance", c.endColorVariance);
    if (auto it = j.find("additive"); it != j.end()) {
        if (!it->is_boolean()) r.fail("additive", "must be true or false");
        c.additive = it->get<bool>();
    }
    return c;
}

}  // namespace

EmitterConfigRead readEmitterConfig(const std::string& text) {
    const json j = parseJsonCapped(text);
    // The config stays unset on failure, so callers can test it to tell success from an error.
    if (j.is_discarded()) return {.error = kNotJson};
    try {
        return {.config = read(j)};
    } catch (const Fault& f) {
        return {.error = f.why};
    }
}

EmitterConfigRead readEffectFile(const Assets& assets, const std::string& file) {
    const auto text = assets.readText(file);
    // A file that cannot be read is told apart from one that has bad contents.
    if (!text) return {.error = "missing"};
    return readEmitterConfig(*text);
}

}  // namespace wok
