#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "ScreenShooter.h"
#include "platform/display/DrawList.h"
#include "platform/sdl/display/SdlRenderer.h"
#include "platform/sprite/SpriteSheet.h"
#include "support/TempDir.h"

using namespace wok;

namespace {

// A software renderer drawing into its own surface.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    Target(int w, int h) {
        SDL_Init(0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
    }
    ~Target() {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
};

// Pictures of a known size in a resource folder of their own, 64 x 64 pixels of `paint`.
struct SmallPictures {
    using Paint = std::function<SDL_Color(int x, int y)>;
    static SDL_Color orange(int, int) { return {200, 80, 40, 255}; }

    wok::testing::TempDir dir{"wokaroo-pictures"};
    Assets assets;

    explicit SmallPictures(std::initializer_list<const char*> names, const Paint& paint = orange) {
        std::filesystem::create_directories(dir.path / "img");
        std::string index = R"({"images": {)";
        bool first = true;
        for (const char* n : names) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    const SDL_Color c = paint(x, y);
                    const SDL_Rect px{x, y, 1, 1};
                    SDL_FillRect(s, &px, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
                }
            IMG_SavePNG(s, (dir.path / n).string().c_str());
            SDL_FreeSurface(s);
            index += std::string(first ? "" : ",") + "\"" + n + "\": [64, 64]";
            first = false;
        }
        std::ofstream(dir.path / "index.json") << index << "}}";
        assets = Assets(dir.str());
    }
};

// The small pictures, each an image in `root`, drawn by a renderer of their own.
struct SmallScene {
    SmallPictures pics;
    Target t{480, 320};
    sdl::FontCache fonts{pics.dir.str()};
    sdl::SdlRenderer r{t.sdl, pics.assets, fonts};
    const ScreenGeometry geo = ScreenGeometry::forScreen(480, 320);
    Group root;

    explicit SmallScene(std::initializer_list<const char*> names,
                        const SmallPictures::Paint& paint = SmallPictures::orange)
        : pics(names, paint) {
        for (const char* f : names) {
            auto& img = root.add<Image>(f, 64, 64);
            img.anchorX = img.anchorY = 0;
            img.x = img.y = 100;
        }
    }
    Node& node(size_t i) { return root.child(i); }
    void frame(SDL_Color clear = {0, 0, 0, 255}) {
        DrawList dl;
        buildDrawList(root, dl);
        r.render(dl, geo, clear);
    }
    // One frame showing only the named pictures.
    void show(std::initializer_list<const char*> files) {
        for (auto& c : root.children()) {
            const auto& img = static_cast<const Image&>(*c);
            c->visible = std::find_if(files.begin(), files.end(),
                                      [&](const char* f) { return img.file() == f; }) != files.end();
        }
        frame();
    }
    bool holds(const std::string& file) const { return r.pictures().holds(file); }
};

}  // namespace

TEST(PictureCache, AShownSceneFreesWhatNeitherItNorTheSceneBeforeDrew) {
    SmallScene s{"img/a.png", "img/b.png", "img/c.png", "img/shared.png"};
    // Each scene shown, then the next one's first frame while it fades in.
    s.r.sceneShown("A");
    s.show({"img/a.png", "img/shared.png"});
    s.show({"img/b.png", "img/shared.png"});
    s.r.sceneShown("B");
    // The kitchen and the cart in turns: each keeps the other's pictures.
    EXPECT_TRUE(s.holds("img/a.png"));
    s.show({"img/b.png", "img/shared.png"});
    s.show({"img/c.png", "img/shared.png"});
    s.r.sceneShown("C");
    const std::map<std::string, bool> want = {
        {"img/a.png", false}, {"img/b.png", true}, {"img/c.png", true}, {"img/shared.png", true}};
    for (const auto& [file, held] : want) EXPECT_EQ(s.holds(file), held) << file;
}

TEST(PictureCache, OverTheBudgetTheLeastRecentlyDrawnGoFirst) {
    SmallScene s{"img/p1.png", "img/p2.png", "img/p3.png", "img/p4.png"};
    for (const char* f : {"img/p1.png", "img/p2.png", "img/p3.png"}) s.show({f});
    // Room for three.
    s.r.setTextureBudget(s.r.pictures().stats().bytes);
    s.show({"img/p4.png"});
    EXPECT_FALSE(s.holds("img/p1.png"));
    EXPECT_TRUE(s.holds("img/p2.png"));
    s.show({"img/p1.png"});  // made again; now p2 is the oldest
    const std::map<std::string, bool> want = {
        {"img/p1.png", true}, {"img/p2.png", false}, {"img/p3.png", true}, {"img/p4.png", true}};
    for (const auto& [file, held] : want) EXPECT_EQ(s.holds(file), held) << file;
    EXPECT_LE(s.r.pictures().stats().bytes, s.r.pictures().budget());
}

// An opaque picture is copied without blending; one see-through pixel anywhere makes it blend.
TEST(PictureCache, APictureWithASeeThroughRowStillShowsWhatIsUnderIt) {
    SmallScene s({"img/p1.png"}, [](int x, int y) {
        return y == 0 ? SDL_Color{0, 0, 0, 0} : SmallPictures::orange(x, y);
    });
    s.frame(SDL_Color{0, 255, 0, 255});
    SDL_LockSurface(s.t.surface);
    const auto* row = static_cast<const Uint8*>(s.t.surface->pixels);
    const Uint8* top = row + 100 * s.t.surface->pitch + 120 * 4;
    const Uint8* below = row + 101 * s.t.surface->pitch + 120 * 4;
    EXPECT_EQ(top[1], 255) << "the background through the clear row";
    EXPECT_EQ(below[0], 200) << "the picture below it";
    SDL_UnlockSurface(s.t.surface);
}

TEST(PictureCache, APictureMadeAtItsSizeOnceASizeHoldsNotForEveryFrameOfATween) {
    SmallScene s{"img/p1.png"};
    s.frame();
    EXPECT_EQ(s.r.pictures().stats().prescaled, 1);
    // A pulse: a new size every frame, drawn scaled from the source.
    for (int i = 1; i <= 30; ++i) {
        s.node(0).xScale = s.node(0).yScale = 1 + 0.02 * i;
        s.frame();
    }
    EXPECT_EQ(s.r.pictures().stats().prescaled, 1);
    // Held at its last size: made at that size.
    for (int i = 0; i < 5; ++i) s.frame();
    EXPECT_EQ(s.r.pictures().stats().prescaled, 2);
}

// The same pictures drawn from textures made at their drawn size and scaled on each
// draw from their sources: the two differ only in filtering.
TEST(PictureCache, PicturesMadeAtTheirSizeDrawWhatTheScaledPathDraws) {
    SDL_Init(0);
    TTF_Init();
    Assets assets(WOKAROO_RES_DIR);
    auto sheet = assets.sheet("ing/egg");
    auto people = assets.sheet("char_1");
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        const ScreenGeometry geo = ScreenGeometry::forScreen(screen.w, screen.h);
        Group root;
        root.xScale = root.yScale = 0.889;  // the kitchen's layout scale
        auto& bg = root.add<Image>("img/bg/stage_1.png", 1280, 640);
        bg.x = 320;
        bg.y = 180;
        auto& egg =
            root.add<Sprite>(sheet, std::vector<Sequence>{{"frying", {12}}});  // a cell inside the sheet
        egg.x = 200;
        egg.y = 200;
        auto& walker = root.add<Sprite>(people, std::vector<Sequence>{{"walk", {7}}});
        walker.x = 420;
        walker.y = 220;
        walker.xScale = -1;  // mirrored
        auto& plate = root.add<Image>("img/plate.png", 144, 72);
        plate.x = 520;
        plate.y = 120;
        plate.rotation = 30;
        auto& edge = root.add<Image>("img/popup/btn_ok.png", 128, 48);
        edge.x = geo.rightEdge() / 0.889;  // half off the screen
        edge.y = 60;

        std::map<bool, std::unique_ptr<Target>> out;
        for (bool prescale : {false, true}) {
            out[prescale] = std::make_unique<Target>(screen.w, screen.h);
            sdl::FontCache fonts(WOKAROO_RES_DIR);
            sdl::SdlRenderer r(out[prescale]->sdl, assets, fonts, sdl::RendererOptions{.prescale = prescale});
            DrawList dl;
            buildDrawList(root, dl);
            for (int i = 0; i < 3; ++i) r.render(dl, geo);
        }
        SDL_Surface* a = out[false]->surface;
        SDL_Surface* b = out[true]->surface;
        double sum = 0;
        long far = 0;
        const long n = long(a->w) * a->h;
        for (int y = 0; y < a->h; ++y) {
            const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
            const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w * 4; x += 4) {
                int most = 0;
                for (int ch = 0; ch < 3; ++ch) {
                    const int d = std::abs(pa[x + ch] - pb[x + ch]);
                    sum += d;
                    most = std::max(most, d);
                }
                far += most > 128;
            }
        }
        EXPECT_LT(sum / (3.0 * n), 4.0) << "mean difference a channel";
        EXPECT_LT(double(far) / n, 0.02) << "pixels far apart";
    }
    TTF_Quit();
}

// A turned picture covers its whole turned box: both of its triangles, out to each corner.
TEST(PictureCache, ATurnedPictureFillsItsTurnedBox) {
    SmallScene s{"img/p1.png"};
    Node& img = s.node(0);
    img.anchorX = img.anchorY = 0.5;
    img.x = img.y = 160;
    img.rotation = 30;
    s.frame();
    const double turn = 30 * M_PI / 180;
    const struct {
        double u, v;  // from the picture's centre along its own sides, in half sides
        bool inside;
    } cases[] = {{0, 0, true},       {-0.85, -0.85, true}, {0.85, -0.85, true},
                 {0.85, 0.85, true}, {-0.85, 0.85, true},  {1.2, 0, false},
                 {0, -1.2, false},   {-1.2, 0, false},     {0, 1.2, false}};
    SDL_LockSurface(s.t.surface);
    for (const auto& c : cases) {
        const int x = int(std::lround(160 + 32 * (c.u * std::cos(turn) - c.v * std::sin(turn))));
        const int y = int(std::lround(160 + 32 * (c.u * std::sin(turn) + c.v * std::cos(turn))));
        const Uint8* px = static_cast<const Uint8*>(s.t.surface->pixels) + y * s.t.surface->pitch + x * 4;
        EXPECT_EQ(px[0], c.inside ? 200 : 0) << "at " << c.u << ", " << c.v;
    }
    SDL_UnlockSurface(s.t.surface);
}

// A scaled copy that leaves the screen shows on it what the same copy shows wholly inside a
// larger target: not moved a pixel where it starts left of or above the screen, nor squeezed.
TEST(PictureCache, AScaledCopyCrossingTheScreensEdgeShowsWhatItShowsInside) {
    // Each column its own red, each row its own green: a pixel tells which one it shows.
    const auto ramp = [](int x, int y) { return SDL_Color{Uint8(4 * x), Uint8(4 * y), 0, 255}; };
    SmallPictures pics({"img/ramp.png"}, ramp);
    sdl::FontCache fonts{pics.dir.str()};
    const ScreenGeometry geo = ScreenGeometry::forScreen(480, 320);
    constexpr int kInsideX = 400, kInsideY = 300;  // the larger target's copy, moved this far in
    for (const double scale : {0.7, 1.7}) {
        SCOPED_TRACE(scale);
        Target edge(480, 320), inside(960, 640);
        for (Target* t : {&edge, &inside}) {
            const double shift = t == &inside ? 1.0 : 0.0;
            Group root;
            auto& img = root.add<Image>("img/ramp.png", 64, 64);
            img.anchorX = img.anchorY = 0;
            img.xScale = img.yScale = scale;
            img.x = -20.3 + shift * kInsideX;
            img.y = -15.6 + shift * kInsideY;
            sdl::SdlRenderer r(t->sdl, pics.assets, fonts, sdl::RendererOptions{.prescale = false});
            DrawList dl;
            buildDrawList(root, dl);
            r.render(dl, geo);
        }
        // The whole of the small target against the same pixels of the large one, the picture's outline
        // included.
        int worst = 0;  // source columns or rows apart
        for (int y = 0; y < edge.surface->h; ++y)
            for (int x = 0; x < edge.surface->w; ++x) {
                const auto* a =
                    static_cast<const Uint8*>(edge.surface->pixels) + y * edge.surface->pitch + x * 4;
                const auto* b = static_cast<const Uint8*>(inside.surface->pixels) +
                                (y + kInsideY) * inside.surface->pitch + (x + kInsideX) * 4;
                worst = std::max({worst, std::abs(a[0] - b[0]) / 4, std::abs(a[1] - b[1]) / 4});
            }
        // Sampled at a phase of its own, each pixel shows the same source pixel or its neighbour.
        EXPECT_LE(worst, 1);
    }
}

// A window resized to another scale makes its pictures anew at the new size,
// and lets the old-size textures go.
TEST(PictureCache, AResizeMakesThePicturesAtTheNewSize) {
    SmallScene s{"img/p1.png"};
    s.frame();
    const size_t before = s.r.pictures().stats().bytes;
    const ScreenGeometry bigger = ScreenGeometry::forScreen(960, 640);
    DrawList dl;
    buildDrawList(s.root, dl);
    s.r.render(dl, bigger);
    EXPECT_EQ(s.r.pictures().stats().prescaled, 2);
    EXPECT_EQ(s.r.pictures().stats().textures, 1);
    EXPECT_EQ(s.r.pictures().stats().bytes, 4 * before);  // twice the pixels each way
}
