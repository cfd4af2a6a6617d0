#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/particle/Emitter.h"
#include "platform/test/TestHost.h"

namespace wok {
namespace {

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
    auto& capped = host.engine.sceneLayer().add<Emitter>(steady(600, 1000, 25));
    auto& burst = host.engine.sceneLayer().add<Emitter>(steady(100, 400, 1000, 200));
    host.advance(250);
    EXPECT_NEAR(double(em.particleCount()), 15, 1);
    EXPECT_EQ(capped.particleCount(), 25u);
    EXPECT_FALSE(burst.emitting());                     // 200 ms duration is over
    EXPECT_NEAR(double(burst.particleCount()), 20, 1);  // 100/s for 200 ms
    host.advance(750);
    EXPECT_NEAR(double(em.particleCount()), 30, 1);
    EXPECT_EQ(capped.particleCount(), 25u);
    EXPECT_EQ(burst.particleCount(), 0u);  // all lived out
    EXPECT_FALSE(burst.animates());

    // Stopping lets the living ones run out; starting again emits again.
    em.stop();
    host.advance(499);
    EXPECT_GT(em.particleCount(), 0u);
    host.advance(20);
    EXPECT_EQ(em.particleCount(), 0u);
    em.start();
    host.advance(100);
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

TEST(PlatformParticle, BadEffectFilesNameFileAndField) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {"[1,2]", "JSON object"},
        {R"({"maxParticles": 10})", "'texture'"},
        {R"({"texture": "a.png", "maxParticles": 0})", "'maxParticles'"},
        {R"({"texture": "a.png", "maxParticles": 2.5})", "'maxParticles'"},
        {R"({"texture": "a.png", "duration": -5})", "'duration'"},
        {R"({"texture": "a.png", "emissionRate": "fast"})", "'emissionRate'"},
        {R"({"texture": "a.png", "lifespan": 0})", "'lifespan'"},
        {R"({"texture": "a.png", "gravity": [1]})", "'gravity'"},
        {R"({"texture": "a.png", "startColor": [1, 2, 0]})", "'startColor'"},
        {R"({"texture": "a.png", "endColor": "red"})", "'endColor'"},
        {R"({"texture": "a.png", "additive": 1})", "'additive'"},
    };
    for (const Case& c : cases) {
        try {
            EmitterConfig::parse(c.json, "eff/bad.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::runtime_error& e) {
            const std::string msg = e.what();
            EXPECT_NE(msg.find("eff/bad.json"), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.mentions), std::string::npos) << msg;
        }
    }
    Assets none;
    EXPECT_THROW(Emitter::fromFile(none, "eff/missing.json"), std::runtime_error);
}

TEST(PlatformParticle, ShippedEffectsLoad) {
    Assets assets(WOKAROO_RES_DIR);
    for (const char* name : {"eff/fire.json", "eff/smoke.json"}) {
        auto em = Emitter::fromFile(assets, name);
        EXPECT_TRUE(assets.imageSize(em->config().texture).has_value()) << name;
        EXPECT_EQ(em->config().duration, -1) << name;
    }
    EXPECT_TRUE(Emitter::fromFile(assets, "eff/fire.json")->config().additive);
}

}  // namespace
}  // namespace wok
