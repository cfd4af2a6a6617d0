// Renders the stage map with each panel, the level list's pages, the shop's pages, the
// settings, the pause overlay and the level result with the SDL renderer at four screen shapes:
// build/menus_shots/<shape>_<name>.png.
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/sdl/display/SdlRenderer.h"
#include "restaurant/LevelResult.h"
#include "scene/menus_fixture.h"

using namespace wok;
using namespace wok::menus_test;

namespace {

// A menu host whose scenes are drawn by the real SDL renderer into a memory surface, so a picture
// can be saved with no window. The pieces lean on each other: renderer and measurer borrow the
// font cache, the renderer draws through `sdl`, and `sdl` writes into `surface`. The destructor
// takes them down in the reverse of that order.
struct MenuShooter : MenuHost {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<sdl::FontCache> fonts;
    std::unique_ptr<sdl::SdlTextMeasurer> measurer;
    std::unique_ptr<sdl::SdlRenderer> renderer;

    MenuShooter(int pw, int ph) : MenuHost(pw, ph) {
        // The hint has to be set before SDL_Init, because SDL picks its video driver there; the
        // offscreen driver needs no display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        // The surface has exactly the screen's size, and the software renderer writes straight
        // into its pixels, so save() needs no read-back.
        surface = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        fonts = std::make_unique<sdl::FontCache>(WOKAROO_RES_DIR);
        renderer = std::make_unique<sdl::SdlRenderer>(sdl, host.assets, *fonts);
        // Text is measured with the same font cache that draws it, so line breaks in the layout
        // agree with the glyphs in the picture.
        measurer = std::make_unique<sdl::SdlTextMeasurer>(*fonts, host.engine.geometry());
        host.engine.setTextMeasurer(measurer.get());
    }
    ~MenuShooter() {
        // The engine belongs to the base and outlives this destructor body, so it gets the host's
        // own measurer back before the one it points to is freed.
        host.engine.setTextMeasurer(&host.measurer);
        renderer.reset();
        measurer.reset();
        fonts.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    // Draws the engine's present state and writes it as a PNG; false when the file can't be
    // written. Time doesn't move here, so the caller advances the host first.
    bool save(const std::filesystem::path& path) {
        renderer->render(host.engine.buildDrawList(), host.engine.geometry(), SDL_Color{20, 20, 30, 255});
        return IMG_SavePNG(surface, path.string().c_str()) == 0;
    }
};

std::filesystem::path shots() {
    // The pictures land beside the resource directory, not inside it.
    const auto dir = std::filesystem::path(WOKAROO_RES_DIR).parent_path() / "menus_shots";
    std::filesystem::create_directories(dir);
    return dir;
}

struct Shape {
    const char* name;
    int w, h;
};
constexpr Shape kShapes[] = {
    {"4x3", 1024, 768}, {"16x9", 1136, 640}, {"19x9", 1170, 540}, {"21x9", 1260, 540}};

TEST(MenusScreenshot, EveryScreenAtFourShapes) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        // Each shape gets its own host, so stars, panels and map position from one shape don't
        // carry over to the next.
        MenuShooter m(s.w, s.h);
        const std::string pre = std::string(s.name) + "_";
        // An ASSERT in a lambda leaves just the lambda: a failed save is reported and the
        // remaining pictures are still tried.
        auto shot = [&](const std::string& n) { ASSERT_TRUE(m.save(shots() / (pre + n + ".png"))); };
        m.data.updateAchievement("n_star_completed", 12, true);
        m.enterMap();
        m.map().showVideoAds();
        m.host.advance(300);
        shot("map");
        for (int i = 1; i <= 4; ++i) {
            m.map().showPanel(i);
            m.host.advance(50);
            shot("map_panel_" + std::to_string(i));
        }
        // The anchor is read right before its panel opens, so the point fits the map's current
        // position on screen.
        const Point c = m.map().anchorOnScreen(5);
        m.map().showChallengePanel(c.x, c.y);
        m.host.advance(50);
        shot("map_panel_challenge");
        const Point a = m.map().anchorOnScreen(6);
        m.map().showAdsPanel(a.x, a.y);
        m.host.advance(50);
        shot("map_panel_video");
        // The map moved up for the banner: a panel high on the map stays below the top bar.
        m.map().moveup(true);
        // The map needs time to travel after moveup(), so a whole second passes before the panel
        // is opened over it.
        m.host.advance(1000);
        m.map().showPanel(StageSelection::kFreeCook);
        m.host.advance(50);
        shot("map_up_panel_free_cook");
        m.map().moveup(false);
        m.host.advance(1000);
        // The banner comes after the tap that opened the panel: the panel moves with the map.
        m.map().showPanel(StageSelection::kFreeCook);
        m.host.advance(50);
        m.map().moveup(true);
        m.host.advance(1000);
        shot("map_panel_free_cook_then_banner");
        m.map().moveup(false);
        m.host.advance(1000);

        m.data.updateLocation({{1, 2}, {2, 2}, {3, 2}, {4, 1}});
        m.data.updateStar(1, {1, 1, 1});
        m.data.updateStar(2, {1, 1, 0});
        m.data.updateStar(3, {1, 0, 0});
        for (int level : {1, 12, 24}) {
            m.vars.level = level;
            m.show(LevelSelection::kName);
            // Integer division names the pages: level 1 gives 0, level 12 gives 1 and level 24
            // gives 2.
            shot("list_page_" + std::to_string(level / 12));
        }
        m.vars.level = 5;
        m.show(Shop::kName, {{"showMoney", true}, {"showGuide", true}});
        m.host.advance(100);
        shot("shop_page_1");
        m.host.tap("next");
        m.host.advance(100);
        shot("shop_page_2");
        m.show(SettingMenu::kName);
        shot("settings");
        m.show(PauseMenu::kName);
        shot("pause");
        // The result scene has to be registered before showResult() can bring it up.
        m.registerResult();
        m.showResult({.level = 6,
                      .stars = {1, 1, 1},
                      .earn = 148,
                      .bonus = 10,
                      .tip = 23,
                      .served = 8,
                      .lost = 0,
                      .balance = 2181});
        shot("result_completed");
        // The failed case: no stars and six customers lost. `bonus` isn't named, so it keeps its
        // default.
        m.showResult(
            {.level = 12, .stars = {0, 0, 0}, .earn = 9, .tip = 1, .served = 1, .lost = 6, .balance = 19});
        shot("result_failed");
    }
}

}  // namespace
