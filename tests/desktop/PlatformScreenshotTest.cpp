#include <filesystem>

#include <gtest/gtest.h>

#include "PlatformDesktopFixture.h"
#include "platform/sdl/native/SdlScreenshot.h"

namespace wok {
namespace {

Uint32 pixel(SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x]; }

TEST(PlatformScreenshot, SavesANodeWithItsOffScreenPartsOnATransparentBackground) {
    testing::OffscreenDesktop desktop;
    const testing::TempDir& dir = desktop.dir;
    sdl::DesktopHost& host = desktop.host;
    ASSERT_TRUE(host.ok()) << host.error();

    // Two opaque bars with a gap, the first one hanging off the left of the
    // screen; 200 x 40 units in all, drawn at 2 pixels a unit.
    Group& g = host.engine().sceneLayer().add<Group>();
    g.x = 10;
    g.y = 100;
    auto& left = g.add<Rect>(60, 40, Color{1, 0, 0, 1});
    left.anchorX = left.anchorY = 0;
    left.x = -50;
    auto& right = g.add<Rect>(60, 40, Color{0, 0, 1, 1});
    right.anchorX = right.anchorY = 0;
    right.x = 90;

    sdl::SdlScreenshot shot(host.renderer(), host.documentsDir(), 2);
    int calls = 0;
    bool ok = false;
    std::string path;
    shot.save(g, "dish-1.png", [&](bool o, const std::string& p) {
        ++calls;
        ok = o;
        path = p;
    });
    EXPECT_EQ(calls, 0);  // answers on the loop only
    shot.poll(0);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(ok);
    EXPECT_EQ(path, host.documentsDir() + "/dish-1.png");

    SDL_Surface* s = testing::loadRgba(path);
    ASSERT_NE(s, nullptr) << IMG_GetError() << SDL_GetError();
    EXPECT_EQ(s->w, 400);
    EXPECT_EQ(s->h, 80);
    Uint8 r, gg, b, a;
    SDL_GetRGBA(pixel(s, 20, 40), s->format, &r, &gg, &b, &a);  // inside the off-screen bar
    EXPECT_EQ(a, 255);
    EXPECT_GT(r, 200);
    SDL_GetRGBA(pixel(s, 200, 40), s->format, &r, &gg, &b, &a);  // the gap
    EXPECT_EQ(a, 0);
    SDL_GetRGBA(pixel(s, 380, 40), s->format, &r, &gg, &b, &a);
    EXPECT_EQ(a, 255);
    EXPECT_GT(b, 200);
    SDL_FreeSurface(s);

    // Names that would leave the documents folder, or are not PNGs, are refused.
    for (const char* bad : {"../x.png", "a/b.png", ".png", "x.jpg", "", "sp ace.png"}) {
        calls = 0;
        shot.save(g, bad, [&](bool o, const std::string& p) {
            ++calls;
            ok = o;
            path = p;
        });
        shot.poll(0);
        EXPECT_EQ(calls, 1) << bad;
        EXPECT_FALSE(ok) << bad;
        EXPECT_TRUE(path.empty()) << bad;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path / "x.png"));
    // Nothing to draw: a failure, not a crash.
    Group& empty = host.engine().sceneLayer().add<Group>();
    shot.save(empty, "empty.png", [&](bool o, const std::string&) { ok = o; });
    shot.poll(0);
    EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace wok
