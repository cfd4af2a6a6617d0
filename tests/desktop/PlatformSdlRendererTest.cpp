/*
 * Renders small node trees with SdlRenderer into a software surface and checks single pixels of
 * the result. Each test builds a tree, turns it into a draw list, renders that and then reads the
 * surface. The mask and shape tests share a scene with a generated circle mask, while the text and
 * sprite tests set up SDL themselves over the game's resources. Besides pixels, the tests watch
 * the renderer's counts of textures and mask compositions, and what reaches SDL's log.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/display/DrawList.h"
#include "platform/sdl/display/SdlRenderer.h"
#include "platform/sprite/SpriteSheet.h"
#include "support/TempDir.h"

using namespace wok;

namespace {

// A 64 x 64 mask: opaque inside a circle of radius 30, transparent outside.
void writeCircleMask(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_LockSurface(s);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            // The half pixel measures from the pixel's centre, so the circle is symmetric about
            // the corner shared by pixels 31 and 32.
            const bool in = std::hypot(x + 0.5 - 32, y + 0.5 - 32) < 30;
            // The colour is white even where the mask is transparent, so only alpha carries the
            // shape. It is 0 or 255 with no soft edge, which lets the tests expect exact colours
            // close to the rim.
            p[0] = p[1] = p[2] = 255;
            p[3] = in ? 255 : 0;
        }
    SDL_UnlockSurface(s);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

SDL_Color pixel(SDL_Surface* s, int x, int y) {
    // Reads bytes in R, G, B, A order, which holds only for an RGBA32 surface.
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A 480 x 320 software target and a renderer over a resource folder holding
// only "img/mask.png", the circle mask.
struct CircleMaskScene {
    wok::testing::TempDir temp{"wokaroo-mask-test"};
    SDL_Surface* out = nullptr;
    SDL_Renderer* r = nullptr;
    std::unique_ptr<Assets> assets;
    std::unique_ptr<sdl::FontCache> fonts;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    const ScreenGeometry geo = ScreenGeometry::forScreen(480, 320);
    Group root;

    CircleMaskScene() {
        std::filesystem::create_directories(temp.path / "img");
        // The picture and the index are written before Assets is built on the folder. The index
        // stream is a temporary, closed at the end of its statement, so the text is on disk by
        // then.
        writeCircleMask((temp.path / "img/mask.png").string());
        std::ofstream(temp.path / "index.json") << R"({"images": {"img/mask.png": [64, 64]}})";
        SDL_Init(0);
        out = SDL_CreateRGBSurfaceWithFormat(0, 480, 320, 32, SDL_PIXELFORMAT_RGBA32);
        r = SDL_CreateSoftwareRenderer(out);
        assets = std::make_unique<Assets>(temp.str());
        fonts = std::make_unique<sdl::FontCache>(temp.str());
        // Without an SDL renderer this stays null, which is why each test using the scene asserts
        // `r` before it renders.
        if (r) renderer = std::make_unique<sdl::SdlRenderer>(r, *assets, *fonts);
    }
    ~CircleMaskScene() {
        // Teardown runs from the user to the used: SdlRenderer while the SDL renderer it draws
        // through is alive, then that renderer, then the surface it draws into.
        renderer.reset();
        if (r) SDL_DestroyRenderer(r);
        if (out) SDL_FreeSurface(out);
        SDL_Quit();
    }
    // A group under the circle mask, centred on (x, y).
    Group& masked(double x, double y) {
        auto& g = root.add<Group>();
        g.x = x;
        g.y = y;
        // The mask's box reaches 32 units from the group's origin each way and its circle 30, so
        // content beyond that is cut.
        g.mask = Mask{"img/mask.png", 64, 64};
        return g;
    }
    SDL_Color at(int x, int y) {
        SDL_LockSurface(out);
        const SDL_Color c = pixel(out, x, y);
        SDL_UnlockSurface(out);
        return c;
    }
};

}  // namespace

TEST(PlatformMask, MaskPictureAlphaShapesTheSubtree) {
    CircleMaskScene m;
    ASSERT_NE(m.r, nullptr) << SDL_GetError();
    m.masked(100, 100).add<Rect>(100, 100, Color{1, 0, 0, 1});
    // Half-transparent content keeps its colour: no dark fringe from the detour.
    m.masked(200, 100).add<Rect>(100, 100, Color{1, 0, 0, 1}).alpha = 0.5;
    auto& plain = m.root.add<Rect>(20, 20, Color{0, 0, 1, 1});  // after the masked run: drawn normally
    plain.x = 300;
    plain.y = 100;

    DrawList dl;
    buildDrawList(m.root, dl);
    // One entry for each masked group; the plain blue rect adds none.
    ASSERT_EQ(dl.masks.size(), 2u);
    m.renderer->render(dl, m.geo, SDL_Color{0, 255, 0, 255});
    // The red square reaches 50 units from (100, 100), so both outer points lie on it and only the
    // mask can hide them. (126, 126) is about 37 from the centre, past the radius of 30 but within
    // the box; (140, 100) is past the box's edge at 132.
    const SDL_Color centre = m.at(100, 100), corner = m.at(126, 126), outside = m.at(140, 100);
    const SDL_Color blue = m.at(300, 100), blend = m.at(200, 100);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);  // inside the circle: the red rect
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(corner.g, 255);  // inside the box, outside the circle
    EXPECT_EQ(outside.r, 0);
    EXPECT_EQ(outside.g, 255);  // outside the mask's box
    EXPECT_EQ(blue.b, 255);
    EXPECT_EQ(blue.r, 0);
    // Half red over the green background gives about 128 and 127. Were alpha applied twice, once
    // into the mask's texture and once out of it, red would come to about 64.
    EXPECT_NEAR(blend.r, 128, 2);
    EXPECT_NEAR(blend.g, 127, 2);
}

TEST(PlatformSdlRenderer, TextTexturesOfPastFramesAreReleased) {
    SDL_Init(0);
    TTF_Init();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 480, 320, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    {
        // The inner block ends the renderer and the font cache before SDL_DestroyRenderer and
        // TTF_Quit run below.
        Assets assets(WOKAROO_RES_DIR);
        sdl::FontCache fonts(WOKAROO_RES_DIR);
        sdl::SdlRenderer renderer(r, assets, fonts);
        const ScreenGeometry geo = ScreenGeometry::forScreen(480, 320);
        Group root;
        auto& clock = root.add<Text>("", TextStyle{"SRF2.ttf", 18});
        root.add<Text>("Score", TextStyle{"SRF2.ttf", 18});
        DrawList dl;
        size_t most = 0;
        for (int frame = 0; frame < 600; ++frame) {
            clock.setText(std::to_string(frame));  // a new string every frame, like a stopwatch
            buildDrawList(root, dl);
            renderer.render(dl, geo);
            // Keeps the peak, since the count after the last frame would not show a pile-up that
            // was cleared late. With nothing released, 600 different strings would pass 600
            // textures.
            most = std::max(most, renderer.textureCount());
        }
        EXPECT_LT(most, 300u) << "stale texts are released";
        // The two texts of the last frame must still be held.
        EXPECT_GE(renderer.textureCount(), 2u);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
    TTF_Quit();
    SDL_Quit();
}

// Customers waiting in the pool hold a sprite without a sheet: drawn as nothing,
// with no "picture" complaint in the log every launch.
TEST(PlatformSdlRenderer, ASpriteWithoutASheetDrawsNothingAndLogsNothing) {
    SDL_Init(0);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 480, 320, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    SDL_LogOutputFunction oldOut = nullptr;
    void* oldData = nullptr;
    SDL_LogGetOutputFunction(&oldOut, &oldData);
    int logged = 0;
    // SDL takes a plain function pointer, so the lambda captures nothing and gets the counter
    // through the user data argument. The assert above comes before the swap, so its early return
    // cannot leave this function installed.
    SDL_LogSetOutputFunction([](void* n, int, SDL_LogPriority, const char*) { ++*static_cast<int*>(n); },
                             &logged);
    {
        Assets assets(WOKAROO_RES_DIR);
        sdl::FontCache fonts(WOKAROO_RES_DIR);
        sdl::SdlRenderer renderer(r, assets, fonts);
        const ScreenGeometry geo = ScreenGeometry::forScreen(480, 320);
        Group root;
        auto& fig = root.add<Sprite>(nullptr);
        fig.x = 100;
        fig.y = 100;
        DrawList dl;
        buildDrawList(root, dl);
        renderer.render(dl, geo, SDL_Color{0, 255, 0, 255});
        SDL_LockSurface(out);
        const SDL_Color at = pixel(out, 100, 100);
        SDL_UnlockSurface(out);
        // The green clear colour at the sprite's own position shows that nothing was painted
        // there.
        EXPECT_EQ(at.g, 255);
        EXPECT_EQ(at.r, 0);
    }
    // Put back only after the renderer is gone, so messages from its destruction count as well,
    // and before `logged` goes out of scope, as SDL would otherwise keep a pointer to it.
    SDL_LogSetOutputFunction(oldOut, oldData);
    EXPECT_EQ(logged, 0);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
    SDL_Quit();
}

// A masked group is composed once and drawn from the kept texture until what it
// draws changes; a fill bar under a mask is the mask's shape, never composed.
TEST(PlatformMask, TheComposedTextureIsKeptUntilTheContentsChange) {
    CircleMaskScene m;
    ASSERT_NE(m.r, nullptr) << SDL_GetError();
    Group& g = m.masked(100, 100);
    // A radius of 40 covers the mask's circle of 30, so the pixels seen are shaped by the mask and
    // not by the disc's own edge.
    auto& disc = g.add<Circle>(40.0, Color{1, 0, 0, 1});
    auto& bar = m.masked(300, 100).add<Rect>(64, 64, Color{0, 0, 1, 1});
    // Anchored at its foot on the lower edge of the mask's box, y 132 on the screen, the bar
    // shrinks downwards. At a quarter of its height it covers 116 to 132, so (300, 110) is empty
    // while (300, 128), 28 from the mask's centre, is still blue.
    bar.anchorY = 1;
    bar.y = 32;

    // The steps build on each other: a change stays in force for the rows after it, and `builds`
    // is a running total. The first frame has two masked groups but expects 1, as the bar's group
    // is not composed.
    const struct {
        const char* name;
        std::function<void()> change;
        int builds;  // compositions so far
        int x, y;    // a pixel to look at
        SDL_Color want;
    } steps[] = {
        {"first frame", [] {}, 1, 100, 100, {255, 0, 0, 255}},
        {"nothing changed", [] {}, 1, 100, 100, {255, 0, 0, 255}},
        {"the masked group moved", [&] { g.x = 140; }, 1, 140, 100, {255, 0, 0, 255}},
        {"its contents changed",
         [&] {
             // Only the colour changes and the geometry stays, which must still cause a new
             // composition.
             disc.fill = Color{0, 1, 0, 1};
         },
         2,
         140,
         100,
         {0, 255, 0, 255}},
        {"a content moved inside", [&] { disc.x = 200; }, 3, 140, 100, {0, 0, 0, 255}},
        {"the fill bar shrinks", [&] { bar.yScale = 0.25; }, 3, 300, 110, {0, 0, 0, 255}},
        {"the fill bar's foot", [] {}, 3, 300, 128, {0, 0, 255, 255}},
    };
    DrawList dl;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        // The list is built again for every step, also when nothing changed, so keeping the
        // texture cannot depend on getting the same list twice.
        buildDrawList(m.root, dl);
        m.renderer->render(dl, m.geo);
        EXPECT_EQ(m.renderer->maskBuilds(), s.builds);
        const SDL_Color at = m.at(s.x, s.y);
        EXPECT_EQ(at.r, s.want.r);
        EXPECT_EQ(at.g, s.want.g);
        EXPECT_EQ(at.b, s.want.b);
    }
}

// Shapes are drawn as plain fills or textured triangles, never through a surface of their own.
TEST(PlatformSdlRenderer, EveryShapeFillsItsOwnPixels) {
    CircleMaskScene m;
    ASSERT_NE(m.r, nullptr) << SDL_GetError();
    auto& box = m.root.add<Rect>(40, 20, Color{1, 0, 0, 1});
    box.x = 60;
    box.y = 40;
    // Half of 40 puts the corner at (140, 20) and the centre of its rounding at (155, 35). The
    // pixel tested at (142, 22) is about 18 from there, outside the radius of 15.
    auto& rounded = m.root.add<Rect>(40, 40, Color{0, 0, 1, 1});
    rounded.cornerRadius = 15;
    rounded.x = 160;
    rounded.y = 40;
    auto& framed = m.root.add<Rect>(40, 40, Color{1, 1, 0, 1});
    framed.stroke = Color{1, 0, 1, 1};
    framed.strokeWidth = 8;
    framed.x = 260;
    framed.y = 40;
    auto& disc = m.root.add<Circle>(20.0, Color{0, 1, 1, 1});
    disc.x = 360;
    disc.y = 40;
    // Turned by 45 degrees the bar runs down to the right. (66, 146) is 8.5 along its axis, within
    // the half length of 20; (70, 130) is 14 to the side, past the half thickness of 5.
    auto& tilted = m.root.add<Rect>(40, 10, Color{1, 0.5f, 0, 1});
    tilted.rotation = 45;
    tilted.x = 60;
    tilted.y = 140;
    // The stroke covers 3 units on either side of y 140, so the pixel at 146 must stay black.
    m.root.add<Line>(Point{140, 140}, Point{220, 140}, Color{0.5f, 0, 1, 1}).strokeWidth = 6;

    DrawList dl;
    buildDrawList(m.root, dl);
    m.renderer->render(dl, m.geo, SDL_Color{0, 0, 0, 255});
    const struct {
        const char* name;
        int x, y;
        SDL_Color want;
    } cases[] = {
        {"inside the box", 61, 41, {255, 0, 0, 255}},
        {"just past the box's right edge", 81, 40, {0, 0, 0, 255}},
        {"the rounded box's middle", 160, 40, {0, 0, 255, 255}},
        {"the rounded box's cut corner", 142, 22, {0, 0, 0, 255}},
        {"the frame's stroke", 260, 22, {255, 0, 255, 255}},
        {"the frame's inside", 260, 40, {255, 255, 0, 255}},
        {"the disc", 360, 40, {0, 255, 255, 255}},
        {"outside the disc", 376, 24, {0, 0, 0, 255}},
        {"along the tilted bar", 66, 146, {255, 127, 0, 255}},
        {"beside the tilted bar", 70, 130, {0, 0, 0, 255}},
        {"on the line", 180, 140, {127, 0, 255, 255}},
        {"off the line", 180, 146, {0, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SDL_Color at = m.at(c.x, c.y);
        // The tolerance of 1 allows a channel of 0.5 to round to 127 or 128.
        EXPECT_NEAR(at.r, c.want.r, 1);
        EXPECT_NEAR(at.g, c.want.g, 1);
        EXPECT_NEAR(at.b, c.want.b, 1);
    }
}
