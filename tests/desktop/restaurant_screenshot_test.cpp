// Renders customers at the six standing places and the top bar with the SDL
// renderer into PNGs, so the layout can be looked at at three screen shapes:
// build/restaurant_shots/<name>.png.
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "core/RestaurantPort.h"
#include "platform/sdl/display/SdlRenderer.h"
#include "restaurant/CustomerManager.h"
#include "restaurant/Hud2.h"
#include "scene/restaurant_fixture.h"

using namespace wok;
using namespace wok::restaurant_test;

namespace {

// Stands in for the game that the top bar has to be given. Each call does nothing, so the bar can
// be drawn and timed without a level running behind it.
struct NoGame final : RestaurantPort {
    void newCook() override {}
    void serving(bool) override {}
    void servingView() override {}
    void resetServe() override {}
    void pause() override {}
    void resume() override {}
    void updateChallenge() override {}
    void resetChallenge() override {}
};

// The restaurant's modules drawn by the real renderer into a surface of the screen's size.
struct Shooter : RestaurantHost {
    int w, h;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<sdl::FontCache> fonts;
    std::unique_ptr<sdl::SdlRenderer> renderer;

    Shooter(int pw, int ph) : w(pw), h(ph) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        // The geometry is set before anything is laid out, so that places and sizes read from the
        // engine fit this shape.
        host.engine.setGeometry(ScreenGeometry::forScreen(pw, ph));
        surface = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        fonts = std::make_unique<sdl::FontCache>(WOKAROO_RES_DIR);
        renderer = std::make_unique<sdl::SdlRenderer>(sdl, host.assets, *fonts);
    }
    ~Shooter() {
        // Released from the borrower down: the renderer uses the fonts and the SDL renderer, which
        // in turn draws into the surface.
        renderer.reset();
        fonts.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    // Saves the frame as it is now, without moving time; false when the PNG can't be written.
    bool save(const std::filesystem::path& path) {
        renderer->render(host.engine.buildDrawList(), host.engine.geometry(), SDL_Color{58, 44, 84, 255});
        return IMG_SavePNG(surface, path.string().c_str()) == 0;
    }
};

// Makes an order whose base dish follows from its extras: "double_egg" alone gives mie_tektek,
// anything else fried_rice. So {"baso", "double_egg"} is a fried rice, and so is an order without
// extras.
OrderRecord order(std::vector<std::string> add, bool friedEgg, bool pickle, bool cracker, double patience) {
    OrderRecord o;
    // The size is tested first, so add[0] isn't read from an empty list. This line also has to
    // come before the move below, which takes the list's contents away.
    o.id = add.size() == 1 && add[0] == "double_egg" ? "mie_tektek" : "fried_rice";
    o.add = std::move(add);
    o.fried_egg = friedEgg;
    o.pickle = pickle;
    o.cracker = cracker;
    o.patience = patience;
    return o;
}

}  // namespace

// Places six customers and the top bar by hand, with no game driving them, and saves one scene per
// shape. The 16x9 shape also saves the top bar at three star counts.
TEST(RestaurantScreenshot, CustomersAndTopBar) {
    const std::filesystem::path dir =
        std::filesystem::path(WOKAROO_RES_DIR).parent_path() / "restaurant_shots";
    std::filesystem::create_directories(dir);
    struct Screen {
        const char* name;
        int w, h;
    } screens[] = {{"4x3", 1024, 768}, {"16x9", 1136, 640}, {"19.5x9", 1387, 640}};
    for (const auto& sc : screens) {
        SCOPED_TRACE(sc.name);
        Shooter shot(sc.w, sc.h);
        ASSERT_TRUE(shot.sdl) << SDL_GetError();
        Engine& e = shot.host.engine;
        const auto& geo = e.geometry();
        // A strip for the customers to stand before: a quarter of the height, centred at 0.875,
        // covers 0.75 to 1 of the screen. It is added to the stage ahead of the customers' layer.
        auto& ground =
            e.stage().add<Rect>(geo.visibleWidth(), geo.visibleHeight() * 0.25, Color{0.55f, 0.42f, 0.3f, 1});
        ground.x = geo.visibleCenterX();
        ground.y = geo.screenOriginY() + geo.visibleHeight() * 0.875;
        Group& layer = e.stage().add<Group>();
        for (const char* d : {"pete", "ayam", "sosis", "baso", "lamb"}) shot.data.updateIngredient(d, 1);
        shot.vars.char_ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

        const OrderRecord orders[] = {
            order({"pete", "no_chili"}, true, true, true, 100),
            order({"double_egg"}, false, true, false, 10),
            order({"lamb", "double_chili"}, true, false, true, 6),
            order({}, false, true, true, 30),
            order({"ayam"}, false, false, false, 30),
            order({"baso", "double_egg"}, true, true, true, 30),
        };
        // Keeps the customers alive until the pictures of this shape are taken.
        std::vector<std::unique_ptr<Customer>> customers;
        CustomerManager clock(e.timers(), geo);
        // The width counts up to 720 at most: 720 or more gives 720 / 680, about 1.06, while 640
        // would give about 0.94.
        const double scale = std::min(geo.visibleWidth(), 720.0) / 680;
        clock.init(scale, 6, 6, 1, {});
        for (int i = 0; i < 6; ++i) {
            auto c = std::make_unique<Customer>(i + 1, i + 1, shot.ctx);
            c->create(layer);
            c->init(orders[i], i + 1);
            // The customer is put straight on its place, without walking in. The places come from
            // the manager, so its init() with the scale has to run first.
            c->group()->x = clock.getTargetPosByIDX(i + 1);
            // The first three start their orders and the other three merely stand in line. Their
            // patience of 100, 10 and 6 makes the three bars differ at one and the same moment.
            if (i < 3) c->orderStart();
            customers.push_back(std::move(c));
        }
        // Declared before the top bar, which refers to it, and so destroyed after it.
        NoGame game;
        Hud2 hud(e, shot.vars, shot.am, game, shot.kitchen);
        hud.create(e.stage());
        hud.init({.coin = 26, .max_coin = 40, .customer = 12});
        hud.setLevel(12);
        hud.show(true);
        shot.host.advance(5000);
        EXPECT_TRUE(shot.save(dir / (std::string("scene_") + sc.name + ".png")));

        // The star counts are drawn at one shape only: 0 of 40 coins gives no star, 13 gives one
        // and 40 gives all three. The count is part of the file name.
        if (sc.w == 1136)
            for (auto [coins, stars] : {std::pair{0.0, 0}, {13.0, 1}, {40.0, 3}}) {
                hud.setObjective(coins, 40);
                // The bar gets 1100 ms to follow the new amount before the stars are counted and
                // drawn.
                shot.host.advance(1100);
                EXPECT_EQ(hud.getNStar(), stars);
                EXPECT_TRUE(shot.save(dir / ("hud_" + std::to_string(stars) + "_stars.png")));
            }
    }
}
