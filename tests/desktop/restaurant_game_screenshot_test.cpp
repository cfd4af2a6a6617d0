// Renders the level scene in play (cart, customers with every wish icon at the
// counter and in the line, bars in three colours, the top bar) with the SDL
// renderer at three screen shapes: build/restaurant_shots/game_<shape>.png.
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/sdl/display/SdlRenderer.h"
#include "scene/restaurant_game_fixture.h"

using namespace wok;
using namespace wok::restaurant_test;
using nlohmann::json;

namespace {

// Builds one order in the form a level's JSON has: pickle and cracker are the strings "true" and
// "false", and the egg is a number in a string, while patience stays a real number. `add` lists
// the extras, which become icons in the customer's wish.
json wishOrder(const char* base, json add, const char* egg, bool pickle, bool cracker, double patience) {
    return {{"id", base},
            {"price", 5},
            {"dish_price", 1},
            {"fried_egg", egg},
            {"tip", 1},
            {"pickle", pickle ? "true" : "false"},
            {"cracker", cracker ? "true" : "false"},
            {"add", add},
            {"patience", patience}};
}

}  // namespace

// Each shape plays the same level up to three fixed moments and saves a picture at each: customers
// waiting, a loaded plate, and coins in flight. The checks before the pictures make sure that the
// moment really is the one meant.
TEST(RestaurantGameScreenshot, ALevelInPlayAtThreeShapes) {
    const std::filesystem::path dir =
        std::filesystem::path(WOKAROO_RES_DIR).parent_path() / "restaurant_shots";
    std::filesystem::create_directories(dir);
    struct Screen {
        const char* name;
        int w, h;
    } screens[] = {{"4x3", 1024, 768}, {"16x9", 1136, 640}, {"19.5x9", 1387, 640}};
    for (const auto& sc : screens) {
        SCOPED_TRACE(sc.name);
        // SDL reads the hint during SDL_Init, so it has to come first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        GameHost h(sc.w, sc.h);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, sc.w, sc.h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(sdl) << SDL_GetError();
        {
            // Fonts and renderer live in an inner block so that they are destroyed before the SDL
            // renderer and surface they use are released below.
            sdl::FontCache fonts(WOKAROO_RES_DIR);
            sdl::SdlRenderer renderer(sdl, h.host.assets, fonts);
            // These are the five ingredients that the orders below ask for as extras; they are set
            // before the level starts.
            for (const char* d : {"pete", "ayam", "sosis", "baso", "lamb"}) h.data.updateIngredient(d, 1);
            // Patience so that at the shot the first bar is red, the second yellow, the third green.
            json orders = json::array({
                wishOrder("fried_rice", json::array({"lamb", "no_chili"}), "1", true, true, 6.5),
                wishOrder("mie_tektek", json::array({"double_egg"}), "0", true, false, 7),
                wishOrder("fried_rice", json::array({"pete", "double_chili"}), "1", false, true, 60),
                wishOrder("fried_rice", json::array({"ayam"}), "0", true, true, 60),
                wishOrder("mie_tektek", json::array({"baso", "double_egg"}), "1", false, false, 60),
                wishOrder("fried_rice", json::array({"sosis"}), "0", true, false, 60),
            });
            // The plain level supplies the remaining fields; its orders and coin goal are replaced
            // before play() gets it.
            json lvl = plainLevel(6, 6, 1000, 60);
            lvl["order"] = orders;
            lvl["max_coin"] = 40;
            h.play(lvl);
            // This time and the patience values 6.5 and 7 are tuned together: changing one shifts
            // the bar colours checked below.
            h.host.advance(7500);
            // Six customers have come: 1 to 3 stand in the slots, 4 to 6 wait in line, and none
            // has left yet.
            EXPECT_EQ(h.state(), "slots[1@1 2@2 3@3] line[4@4 5@5 6@6]");
            EXPECT_EQ(h.game->slot(1)->colour(), PatienceColour::Red);
            EXPECT_EQ(h.game->slot(2)->colour(), PatienceColour::Yellow);
            EXPECT_EQ(h.game->slot(3)->colour(), PatienceColour::Green);
            renderer.render(h.host.engine.buildDrawList(), h.host.engine.geometry(),
                            SDL_Color{58, 44, 84, 255});
            EXPECT_EQ(
                IMG_SavePNG(surface, (dir / (std::string("game_") + sc.name + ".png")).string().c_str()), 0);

            // A loaded plate, and the coins of the third customer's plate on their way to the top bar.
            DishRecord d;
            d.base_order = "fried_rice";
            d.ingredients = {"oil", "chili", "egg", "rice", "pete", "leek", "kol"};
            d.cracker = d.pickle = d.fried_egg = true;
            // The dish goes into the shared variables first, since serving() is given no dish of
            // its own.
            h.vars.dishRecord = d;
            h.game->serving(true);
            h.host.advance(20);
            renderer.render(h.host.engine.buildDrawList(), h.host.engine.geometry(),
                            SDL_Color{58, 44, 84, 255});
            EXPECT_EQ(
                IMG_SavePNG(surface, (dir / (std::string("plate_") + sc.name + ".png")).string().c_str()), 0);
            // The serve is started by a direct call instead of a drag, so the picture doesn't
            // depend on where a plate is dropped.
            h.game->moveQueque(3, 3, 3, 9, 2, false, false);
            h.host.advance(500);
            // Time left on the first flight shows that the coins are still under way, so the
            // picture catches them between customer and top bar.
            EXPECT_GT(h.game->flights().front()->left(), 0);
            renderer.render(h.host.engine.buildDrawList(), h.host.engine.geometry(),
                            SDL_Color{58, 44, 84, 255});
            EXPECT_EQ(
                IMG_SavePNG(surface, (dir / (std::string("serve_") + sc.name + ".png")).string().c_str()), 0);
        }
        // The SDL renderer draws into the surface, so it is destroyed first.
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
}
