/*
 * Checks particle emitters on the host's clock: how many particles live at a given time, whether a
 * seed repeats them, and how effect texts are read. Count and seed tests build their settings in
 * code and add emitters to the scene layer. The reading tests go from JSON text, to files in a
 * temporary folder, to the effects in the resource folder. A text that fails gives an error and no
 * settings, and the engine then keeps the error as a problem.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/particle/Emitter.h"
#include "platform/test/TestHost.h"
#include "support/TempDir.h"

namespace wok {
namespace {

// Rate is in particles per second, lifespan and duration in milliseconds. The default duration of
// -1 emits without end.
EmitterConfig steady(double rate, double lifespan, int maxParticles = 1000, double duration = -1) {
    EmitterConfig c;
    c.texture = "img/eff/particle.png";
    c.emissionRate = rate;
    c.lifespan = lifespan;
    c.maxParticles = maxParticles;
    c.duration = duration;
    return c;
}

TEST(PlatformParticle, CountFollowsRateLifespanCapAndDurationOnTheClock) {
    TestHost host;
    // 60 per second (one a frame at 60 Hz), each living 500 ms: the count
    // climbs to 30 and holds there.
    auto& em = host.engine.sceneLayer().add<Emitter>(steady(60, 500));
    // Rate and lifespan alone would give 600 living particles, so the cap of 25 is what decides.
    auto& capped = host.engine.sceneLayer().add<Emitter>(steady(600, 1000, 25));
    // Emits 100/s for 200 ms, about 20 particles, and the last of them dies around 600 ms.
    auto& burst = host.engine.sceneLayer().add<Emitter>(steady(100, 400, 1000, 200));
    host.advance(250);
    // 60/s for 250 ms gives 15; the margin of 1 allows for where the frames fall.
    EXPECT_NEAR(double(em.particleCount()), 15, 1);
    EXPECT_EQ(capped.particleCount(), 25u);
    EXPECT_FALSE(burst.emitting());                     // 200 ms duration is over
    EXPECT_NEAR(double(burst.particleCount()), 20, 1);  // 100/s for 200 ms
    host.advance(750);
    EXPECT_NEAR(double(em.particleCount()), 30, 1);
    EXPECT_EQ(capped.particleCount(), 25u);
    EXPECT_EQ(burst.particleCount(), 0u);  // all lived out
    // With emission over and no particle left, the emitter no longer asks to be animated.
    EXPECT_FALSE(burst.animates());

    // Stopping lets the living ones run out; starting again emits again.
    em.stop();
    // One millisecond short of the 500 ms lifespan, the youngest particles are still alive; 20 ms
    // more, over one frame, ends them.
    host.advance(499);
    EXPECT_GT(em.particleCount(), 0u);
    host.advance(20);
    EXPECT_EQ(em.particleCount(), 0u);
    em.start();
    host.advance(100);
    // 60/s for 100 ms gives 6, counted from the restart.
    EXPECT_NEAR(double(em.particleCount()), 6, 1);

    // Hidden emitters are not drawn; removed ones are gone from the loop.
    em.name = "flame";
    EXPECT_TRUE(host.draw().drew("flame"));
    em.visible = false;
    EXPECT_FALSE(host.draw().drew("flame"));
    em.removeSelf();
    host.advance(100);
}

TEST(PlatformParticle, SameSeedSameFramesSameParticles) {
    // Each run has its own host, so the seed is the sole difference between runs. The particles
    // are returned as a copy, which outlives the host and its emitter.
    auto run = [](std::uint32_t seed) {
        TestHost host;
        EmitterConfig c = steady(40, 800);
        c.angleVariance = 45;
        c.speedVariance = 30;
        c.gravityY = 100;
        c.sourceVarianceX = 10;
        c.startColorVariance = {0.2f, 0.2f, 0.2f, 0};
        auto& em = host.engine.sceneLayer().add<Emitter>(c, seed);
        host.advance(600);
        return em.particles();
    };
    auto a = run(7), b = run(7), other = run(8);
    // Equal sizes let one index serve both lists, and a non-empty list makes a[0] valid below.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_DOUBLE_EQ(a[i].x, b[i].x);
        EXPECT_DOUBLE_EQ(a[i].y, b[i].y);
        EXPECT_FLOAT_EQ(a[i].startColor.r, b[i].startColor.r);
    }
    EXPECT_NE(a[0].x, other[0].x);
    // Gravity pulls down: the oldest particle has gained downward speed.
    EXPECT_GT(a[0].vy, -50 + 0.5 * 100 * 0.5);
}

// Each text breaks one rule, and the message must name the field at fault. Messages are matched as
// a part of the error, so wording around them may change.
TEST(PlatformParticle, BadEffectTextsNameTheField) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {"[1,2]", "the effect must be a JSON object"},
        {R"({"maxParticles": 10})", "field 'texture' must name a picture"},
        {R"({"texture": "a.png", "maxParticles": 0})", "field 'maxParticles' is out of range"},
        {R"({"texture": "a.png", "maxParticles": 2.5})", "field 'maxParticles' must be a whole number"},
        {R"({"texture": "a.png", "duration": -5})", "field 'duration' is out of range"},
        {R"({"texture": "a.png", "duration": -0.5})", "field 'duration' must be -1 (endless) or at least 0"},
        {R"({"texture": "a.png", "emissionRate": "fast"})", "field 'emissionRate' must be a number"},
        {R"({"texture": "a.png", "lifespan": 0})", "field 'lifespan' is out of range"},
        {R"({"texture": "a.png", "gravity": [1]})", "field 'gravity' must be [x, y]"},
        {R"({"texture": "a.png", "startColor": [1, 2, 0]})", "field 'startColor' components must be in 0..1"},
        {R"({"texture": "a.png", "endColor": "red"})",
         "field 'endColor' must be [r, g, b] or [r, g, b, a] in 0..1"},
        {R"({"texture": "a.png", "additive": 1})", "field 'additive' must be true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const EmitterConfigRead r = readEmitterConfig(c.json);
        EXPECT_FALSE(r.config.has_value());
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
    const EmitterConfigRead good = readEmitterConfig(R"({"texture": "a.png", "emissionRate": 5})");
    ASSERT_TRUE(good.config.has_value()) << good.error;
    EXPECT_EQ(good.config->emissionRate, 5);
    EXPECT_EQ(good.error, "");
}

// An effect that cannot be read, whenever it is made, makes nothing and says so once.
TEST(PlatformParticle, AnUnreadableEffectMakesNoEmitterAndAProblem) {
    wok::testing::TempDir res{"wok-eff"};
    std::filesystem::create_directories(res.path / "eff");
    std::ofstream(res.path / "eff/bad.json") << R"({"texture": ""})";
    std::ofstream(res.path / "eff/good.json") << R"({"texture": "a.png"})";
    TestHost host(1136, 640, res.str());
    EXPECT_EQ(host.engine.makeEmitter("eff/bad.json"), nullptr);
    EXPECT_EQ(host.engine.makeEmitter("eff/bad.json"), nullptr);
    EXPECT_EQ(host.engine.makeEmitter("eff/missing.json"), nullptr);
    auto good = host.engine.makeEmitter("eff/good.json");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->config().texture, "a.png");
    EXPECT_EQ(host.engine.problems(),
              (std::set<std::string>{"eff/bad.json: field 'texture' must name a picture",
                                     "eff/missing.json: missing"}));
}

TEST(PlatformParticle, ShippedEffectsLoad) {
    Assets assets(WOKAROO_RES_DIR);
    for (const char* name : {"eff/fire.json", "eff/smoke.json"}) {
        const EmitterConfigRead r = readEffectFile(assets, name);
        ASSERT_TRUE(r.config.has_value()) << name << ": " << r.error;
        EXPECT_TRUE(assets.imageSize(r.config->texture).has_value()) << name;
        EXPECT_EQ(r.config->duration, -1) << name;
    }
    EXPECT_TRUE(readEffectFile(assets, "eff/fire.json").config->additive);
}

}  // namespace
}  // namespace wok
