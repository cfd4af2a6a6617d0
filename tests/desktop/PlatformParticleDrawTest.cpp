/*
 * Draws a single particle over a square through the offscreen desktop, saves the group as a PNG
 * and reads one pixel back. The test does this once blended and once additive, and tells the two
 * apart by how much red is left under the green.
 */
#include <gtest/gtest.h>

#include "PlatformDesktopFixture.h"
#include "platform/particle/Emitter.h"
#include "platform/sdl/native/SdlScreenshot.h"

namespace wok {
namespace {

// One still green particle over an opaque red square, captured to a PNG:
// blended it covers the red, additive it adds up to yellow.
SDL_Color centrePixel(bool additive) {
    testing::OffscreenDesktop desktop;
    sdl::DesktopHost& host = desktop.host;
    EXPECT_TRUE(host.ok()) << host.error();
    // ASSERT cannot be used in a function that returns a value, so a failure returns a zero
    // colour, which the caller's green checks then reject too.
    if (!host.ok()) return {};
    Group& g = host.engine().sceneLayer().add<Group>();
    g.add<Rect>(64, 64, Color{1, 0, 0, 1});
    EmitterConfig c;
    c.texture = "img/eff/particle.png";
    c.maxParticles = 1;
    c.emissionRate = 1000;
    c.speed = 0;
    c.lifespan = 10000;
    // Equal start and end values keep the particle's age out of the result.
    c.startSize = c.endSize = 40;
    c.startColor = c.endColor = {0, 1, 0, 1};
    c.additive = additive;
    auto& em = g.add<Emitter>(c);
    em.animate(16);
    EXPECT_EQ(em.particleCount(), 1u);

    sdl::SdlScreenshot shot(host.renderer(), host.documentsDir());
    std::string path;
    shot.save(g, "p.png", [&](bool ok, const std::string& p) {
        EXPECT_TRUE(ok);
        path = p;
    });
    // The callback fills `path` from inside poll(), so the file can be loaded only after it.
    shot.poll(0);
    SDL_Surface* s = testing::loadRgba(path);
    EXPECT_NE(s, nullptr);
    if (!s) return {};
    SDL_Color out{};
    SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[32 * (s->pitch / 4) + 32], s->format, &out.r, &out.g, &out.b,
                &out.a);
    SDL_FreeSurface(s);
    return out;
}

TEST(PlatformParticleDraw, ParticlesAreTintedAndAdditiveWhenAsked) {
    const SDL_Color blended = centrePixel(false);
    EXPECT_GT(blended.g, 200);
    EXPECT_LT(blended.r, 60);
    const SDL_Color added = centrePixel(true);
    EXPECT_GT(added.g, 200);
    EXPECT_GT(added.r, 240);
    EXPECT_EQ(added.a, 255);
}

}  // namespace
}  // namespace wok
