// Renders the wok contents with the SDL renderer into PNGs, at raw, cooked and
// burnt, so the art can be looked at: build/kitchen_shots/wok_<state>.png.
#include <filesystem>

#include <gtest/gtest.h>

#include "ScreenShooter.h"
#include "core/Random.h"
#include "core/SharedVars.h"
#include "kitchen/Ingredients.h"
#include "kitchen/KitchenHooks.h"

using namespace wok;

namespace {

struct NoHooks final : KitchenHooks {
    void disable() override {}
    void currStep() override {}
    void showGuide(int, bool) override {}
    void hideGuide3() override {}
    void setNextGuide() override {}
    void serving() override {}
    void resetZOrder() override {}
};

// The wok's own pictures (bowl behind the food, front wall and lip over it),
// on the same bottom centre, so the food is judged where it sits.
void wokPicture(Engine& e, Node& parent, const char* file, double w, double h, double x, double y, double s) {
    auto& img = parent.insert(e.makeImage(file, w * s, h * s));
    img.anchorY = 1;
    img.x = x;
    img.y = y;
}

}  // namespace

TEST(KitchenWokScreenshot, RawCookedBurnt) {
    Shooter shot;
    ASSERT_TRUE(shot.sdl) << SDL_GetError();
    const std::filesystem::path dir = std::filesystem::path(WOKAROO_RES_DIR).parent_path() / "kitchen_shots";
    std::filesystem::create_directories(dir);

    SharedVars vars;
    NoHooks hooks;
    Random random{3};
    Engine& e = shot.host.engine;
    const double s = e.geometry().rightEdge() / 480;
    Group& scene = e.stage().add<Group>();
    const double x = e.geometry().contentCenterX(), y = 280;
    wokPicture(e, scene, "img/pan.png", 448, 224, x, y, s);
    Ingredients wok(e, vars, hooks, random);
    Group& g = wok.create(scene, x, y);
    wokPicture(e, scene, "img/pan_2.png", 342, 66, x, y, s);
    wok.init();
    g.xScale = g.yScale = s;

    for (auto id : {"oil", "spice", "chili", "egg", "rice", "leek", "kol", "baso"}) {
        wok.add(id);
        shot.host.advance(250);
    }
    EXPECT_TRUE(shot.save((dir / "wok_raw.png").string()));

    shot.host.advance(1200);  // the toppings' cooked fades end (a stir step takes longer in play)
    wok.add("soy");
    shot.host.advance(500);
    for (int i = 0; i < 5; ++i) {
        wok.stirring(i);
        shot.host.advance(50);
    }
    wok.unstir();
    shot.host.advance(2500);
    wok.stirring(0.5);  // hides the burnt pulse for the picture
    EXPECT_TRUE(shot.save((dir / "wok_cooked.png").string()));

    wok.overcooked();
    shot.host.advance(600);
    EXPECT_TRUE(shot.save((dir / "wok_burnt.png").string()));

    // the noodles, cooked
    wok.init();
    for (auto id : {"oil", "water", "noodle", "sawi", "pete", "sosis"}) {
        wok.add(id);
        shot.host.advance(250);
    }
    shot.host.advance(1200);
    wok.add("soy");
    shot.host.advance(500);
    for (int i = 0; i < 5; ++i) {
        wok.stirring(10 + i);
        shot.host.advance(50);
    }
    shot.host.advance(2500);
    wok.stirring(20);
    EXPECT_TRUE(shot.save((dir / "wok_noodles.png").string()));
}
