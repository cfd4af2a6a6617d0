// Renders the kitchen scene with the SDL renderer at 4:3, 16:9, 19.5:9 and 21:9
// in the states worth looking at: build/kitchen_shots/scene_<ratio>_<state>.png,
// and the unloaded variant's kitchen with order cards: scene_<ratio>_unloaded.png.
#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "ScreenShooter.h"
#include "app/kitchen_app_fixture.h"

using namespace wok;
using namespace wok::kitchen_test;

namespace {

struct Shots {
    // Comes before canvas because canvas borrows this run's engine, also while it is being
    // destroyed.
    KitchenRun run;
    Canvas canvas;
    SDL_Renderer* sdl = canvas.sdl;
    std::string prefix;

    explicit Shots(const Screen& s)
        : run(s.w, s.h), canvas(run.host.engine, run.host.assets, s.w, s.h),
          prefix(std::string("scene_") + s.name + "_") {}
    void save(const std::string& state) {
        EXPECT_TRUE(canvas.save(run.host.engine, (shotDir() / (prefix + state + ".png")).string(),
                                SDL_Color{0, 0, 0, 255}))
            << state;
    }
};

// Two open orders: the card in view and the counter in the lower-left corner.
void addCards(KitchenRun& r) {
    OrderRecord a;
    a.id = "fried_rice";
    a.add = {"ayam", "no_chili"};
    // The first order carries additions and all three extras, the second is a bare base dish, so
    // the pair covers a full and an empty wish list.
    a.fried_egg = a.pickle = a.cracker = true;
    OrderRecord b;
    b.id = "mie_tektek";
    r.kitchen().addMiniOrder(a, 1, false);
    r.kitchen().addMiniOrder(b, 2, false);
    r.host.advance(300);
}

TEST(KitchenSceneScreenshot, EveryStateAtThreeRatios) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        Shots shot(screen);
        ASSERT_TRUE(shot.sdl) << SDL_GetError();
        KitchenRun& r = shot.run;
        r.launch();
        r.app->gameData().updateIngredient("ayam", 1);
        r.guidedCook(
            GuideRecord{.show = true, .repeat = 1, .fried_egg = true, .base = "fried_rice", .dish = "ayam"},
            1, 4);
        r.host.advance(500);
        addCards(r);
        shot.save("start");
        for (const char* id : {"oil"}) r.toWok(id);
        shot.save("oil");
        r.stir(1);
        r.toWok("spice");
        r.toWok("chili");
        // This stir leaves the touch down, so the picture catches the food in motion. The Ended
        // touch after the save closes it before the next stir begins.
        r.host.stir(r.kitchen().stirCentre(), 40, 0.6, 600, false);
        shot.save("mid_stir");
        r.host.touch(TouchPhase::Ended, r.kitchen().stirCentre());
        r.stir(1);
        r.toWok("egg");
        r.stir(2);
        r.toWok("rice");
        shot.save("rice_in");
        r.stir(2);
        r.toWok("leek");
        r.toWok("kol");
        r.stir(1);
        r.toWok("ayam");
        r.stir(1);
        r.toWok("soy");
        r.stir(2);
        r.host.advance(2500);
        shot.save("done");
        r.dishToPlate();
        // With the first dish on the plate the wok is used again, now for oil and egg alone, which
        // gives the fried egg that joins the same plate.
        r.toWok("oil");
        r.stir(1);
        r.toWok("egg");
        r.stir(2);
        shot.save("fried_egg");
        r.dishToPlate();
        r.toPlate("cracker");
        r.toPlate("pickle");
        shot.save("plated");
        // The next dish left on the stove burns.
        r.restaurant().enterKitchen(true);
        r.host.advance(500);
        r.toWok("oil");
        // Nothing is stirred or added after the oil; letting the clock run is what burns it.
        r.host.advance(60500);
        shot.save("burnt");
    }
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        // Free cook gets a new run for each shape, so nothing from the guided dishes above carries
        // over into its picture.
        Shots shot(screen);
        KitchenRun& r = shot.run;
        r.launch();
        startFreeCook(*r.app);
        r.host.advance(1000);
        shot.save("free_cook");
    }
}

TEST(KitchenSceneScreenshot, TheUnloadedKitchenAtEveryShape) {
    // Stays set for the whole loop, since each shape builds and launches its own run, and is
    // removed after the last one.
    setenv("WOKAROO_KITCHEN", "unloaded", 1);
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        Shots shot(screen);
        KitchenRun& r = shot.run;
        r.launch();
        // Stops the test if the variant did not take effect; otherwise an ordinary kitchen would
        // be saved under the unloaded name.
        ASSERT_TRUE(r.unloaded());
        r.guidedCook(GuideRecord{}, 2, 1);
        r.host.advance(500);
        addCards(r);
        shot.save("unloaded");
    }
    unsetenv("WOKAROO_KITCHEN");
}

}  // namespace
