#include <vector>

#include "app/kitchen_app_fixture.h"

using namespace wok;
using namespace wok::kitchen_test;

namespace {

using Ids = std::vector<std::string>;

// Compares whole entries, arguments included, so "serving(true)" is not met by "serving(false)".
// Neither the position nor the number of matches is checked.
bool saw(const std::vector<std::string>& calls, const std::string& c) {
    return std::find(calls.begin(), calls.end(), c) != calls.end();
}

TEST_F(KitchenApp, GuidedFriedRiceWithAyamAndFriedEgg) {
    launch();
    // Set before the cook starts, since the guide below orders ayam as its dish.
    app->gameData().updateIngredient("ayam", 1);
    guidedCook(
        GuideRecord{.show = true, .repeat = 1, .fried_egg = true, .base = "fried_rice", .dish = "ayam"}, 1,
        4);
    ASSERT_EQ(scene(), "Cooking");
    Cooking& k = kitchen();
    EXPECT_TRUE(k.guided());
    EXPECT_EQ(dish().base_order, "fried_rice");
    EXPECT_EQ(dish().dish, "ayam");

    // One guided action and the full record expected after it, not the change it makes.
    struct Step {
        const char* id;  // an item into the wok, or "" for a stir of `turns`
        double turns;
        Ids ingredients;
        int nEgg, nChili;
        bool useDish;
    };
    // The lists are cumulative: a stir repeats the ingredients of the row above, and useDish turns
    // true only at the ayam row. A new row shifts the ones below it, and the last row is read by
    // index further down.
    const Step steps[] = {
        {"oil", 0, {"oil"}, 0, 0, false},
        {"", 1, {"oil"}, 0, 0, false},
        {"spice", 0, {"oil", "spice"}, 0, 0, false},
        {"chili", 0, {"oil", "spice", "chili"}, 0, 1, false},
        {"", 1, {"oil", "spice", "chili"}, 0, 1, false},
        {"egg", 0, {"oil", "spice", "chili", "egg"}, 1, 1, false},
        {"", 2, {"oil", "spice", "chili", "egg"}, 1, 1, false},
        {"rice", 0, {"oil", "spice", "chili", "egg", "rice"}, 1, 1, false},
        {"", 2, {"oil", "spice", "chili", "egg", "rice"}, 1, 1, false},
        {"leek", 0, {"oil", "spice", "chili", "egg", "rice", "leek"}, 1, 1, false},
        {"kol", 0, {"oil", "spice", "chili", "egg", "rice", "leek", "kol"}, 1, 1, false},
        {"", 1, {"oil", "spice", "chili", "egg", "rice", "leek", "kol"}, 1, 1, false},
        {"ayam", 0, {"oil", "spice", "chili", "egg", "rice", "leek", "kol", "ayam"}, 1, 1, true},
        {"", 1, {"oil", "spice", "chili", "egg", "rice", "leek", "kol", "ayam"}, 1, 1, true},
        {"soy", 0, {"oil", "spice", "chili", "egg", "rice", "leek", "kol", "ayam", "soy"}, 1, 1, true},
        {"", 2, {"oil", "spice", "chili", "egg", "rice", "leek", "kol", "ayam", "soy"}, 1, 1, true},
    };
    int n = 0;
    for (const Step& st : steps) {
        SCOPED_TRACE(std::string("step ") + std::to_string(++n) + " " + st.id);
        // An empty id starts with the terminating zero, so it selects the stir branch.
        if (*st.id) {
            // Fatal rather than EXPECT, because each row builds on the one before and a refused
            // item would make all later rows fail too.
            ASSERT_TRUE(k.enabled(st.id));
            toWok(st.id);
        } else {
            // step() may be null, so it is tested before isSwipe() is called on it.
            ASSERT_TRUE(k.step() && k.step()->isSwipe());
            stir(st.turns);
        }
        EXPECT_EQ(dish().ingredients, st.ingredients);
        EXPECT_EQ(dish().n_egg, st.nEgg);
        EXPECT_EQ(dish().n_chili, st.nChili);
        EXPECT_EQ(dish().use_dish, st.useDish);
        EXPECT_EQ(dish().base_order, "fried_rice");
        EXPECT_FALSE(dish().double_dish);
    }
    EXPECT_TRUE(k.dishDone());
    EXPECT_TRUE(k.timerRunning());

    // Plating the rice stops the timer but doesn't end the order: the guide has fried_egg set, so
    // oil opens again for a second round and both garnishes stay shut until the egg is cooked.
    dishToPlate();
    EXPECT_TRUE(k.plated());
    EXPECT_FALSE(k.timerRunning());
    EXPECT_TRUE(k.enabled("oil"));
    EXPECT_FALSE(k.enabled("cracker"));
    EXPECT_FALSE(k.enabled("pickle"));
    EXPECT_EQ(k.pointerMode(), "oil");
    ASSERT_NE(host.find("serve_fried_rice"), nullptr);
    EXPECT_NE(host.find("serve_ayam"), nullptr);
    EXPECT_NE(host.find("serve_leek"), nullptr);
    // Row 15 is the last of the 16, the finished rice. It is compared again after the egg round.
    const Ids plated = steps[15].ingredients;

    // The second oil sets is_egg_fried at once and restarts the timer; fried_egg is checked only
    // after the egg reaches the plate.
    toWok("oil");
    EXPECT_TRUE(dish().is_egg_fried);
    EXPECT_TRUE(k.timerRunning());
    stir(1);
    toWok("egg");
    stir(2);
    // The wok lists the item as "fried_egg" although "egg" was dropped in.
    EXPECT_EQ(k.wok().ids(), (Ids{"oil", "fried_egg"}));
    EXPECT_TRUE(k.enabled("cracker"));
    EXPECT_TRUE(k.enabled("pickle"));
    dishToPlate();
    EXPECT_TRUE(dish().fried_egg);
    EXPECT_FALSE(k.timerRunning());
    EXPECT_FALSE(k.enabled("oil"));
    EXPECT_NE(host.find("serve_egg"), nullptr);
    // The egg round leaves the rice's record alone: no second oil is listed, and n_egg stays at
    // the 1 that went into the rice.
    EXPECT_EQ(dish().ingredients, plated);
    EXPECT_EQ(dish().n_egg, 1);

    toPlate("cracker");
    EXPECT_TRUE(dish().cracker);
    EXPECT_EQ(k.pointerMode(), "pickle");
    toPlate("pickle");
    EXPECT_TRUE(dish().pickle);
    EXPECT_NE(host.find("serve_cracker"), nullptr);
    EXPECT_NE(host.find("serve_pickle"), nullptr);

    ASSERT_TRUE(host.tap("custom_view"));
    host.advance(100);
    EXPECT_EQ(scene(), "Game");
    EXPECT_TRUE(saw(restaurant().calls, "servingView"));
    EXPECT_TRUE(saw(restaurant().calls, "serving(true)"));

    // The stand-in's cart tap hands the plate over: the next dish is the level's open recipe.
    restaurant().cartTap();
    // Entering with true starts a new dish: the plate group is gone, the guide is off and
    // base_order falls back to "default".
    host.advance(400);
    EXPECT_EQ(scene(), "Cooking");
    EXPECT_TRUE(saw(restaurant().calls, "enterKitchen(true)"));
    EXPECT_EQ(host.find("serve_group"), nullptr);
    EXPECT_FALSE(k.guided());
    EXPECT_EQ(dish().base_order, "default");
    EXPECT_FALSE(dish().fried_egg);
}

TEST_F(KitchenApp, FreeCookMieTektek) {
    launch();
    startFreeCook(*app);
    host.advance(400);
    ASSERT_EQ(scene(), "Cooking");
    EXPECT_TRUE(app->vars().is_freecook);
    Cooking& k = kitchen();
    EXPECT_FALSE(k.guided());
    EXPECT_EQ(dish().base_order, "default");
    toWok("oil");
    stir(1);
    toWok("chili");
    // The first chili leaves the drawer open and the second shuts it, so n_chili stops at 2 and
    // "chili" appears twice in the final list.
    EXPECT_TRUE(k.enabled("chili"));
    toWok("chili");
    EXPECT_FALSE(k.enabled("chili"));
    EXPECT_EQ(dish().n_chili, 2);
    toWok("spice");
    stir(1);
    toWok("egg");
    stir(2);
    toWok("water");
    // Water after the egg rules out rice and leaves noodle. base_order is then checked as
    // "mie_tektek" once the noodle is in.
    EXPECT_FALSE(k.enabled("rice"));
    EXPECT_TRUE(k.enabled("noodle"));
    toWok("noodle");
    EXPECT_EQ(dish().base_order, "mie_tektek");
    stir(2);
    // Passes when either half is false, so an enabled sawi is accepted as long as none is held.
    // The final ingredient list, which has no sawi, shows that the drag did nothing.
    EXPECT_FALSE(k.enabled("sawi") && app->gameData().getIngredient("sawi") > 0);
    host.drag(centreOf("sawi"), centreOf("pan"));  // not owned: refused
    host.advance(400);
    toWok("leek");
    stir(2);
    toWok("soy");
    stir(2);
    EXPECT_TRUE(k.dishDone());
    EXPECT_EQ(dish().ingredients,
              (Ids{"oil", "chili", "chili", "spice", "egg", "water", "noodle", "leek", "soy"}));
    dishToPlate();
    EXPECT_TRUE(k.plated());
    EXPECT_NE(host.find("serve_mie_tektek"), nullptr);
}

TEST_F(KitchenApp, BurntAtTheCartAndRetried) {
    launch();
    guidedCook(GuideRecord{.show = true, .repeat = 1, .fried_egg = false, .base = "fried_rice", .dish = ""},
               1, 2);
    Cooking& k = kitchen();
    toWok("oil");
    stir(1);
    toWok("spice");
    ASSERT_TRUE(host.tap("custom_view"));
    host.advance(100);
    EXPECT_EQ(scene(), "Game");
    EXPECT_TRUE(saw(restaurant().calls, "serving(false)"));
    // The wok keeps cooking while the Game scene is up: a minute there burns the oil and spice
    // left in it.
    host.advance(60000);
    EXPECT_TRUE(k.burnt());
    restaurant().enterKitchen(false);
    host.advance(300);
    EXPECT_EQ(scene(), "Cooking");
    EXPECT_TRUE(k.burnt());
    // The popup's blocker swallows the drawer.
    host.drag(centreOf("chili"), centreOf("pan"));
    host.advance(500);
    // Chili is missing from the list, so the drag never reached the wok.
    EXPECT_EQ(dish().ingredients, (Ids{"oil", "spice"}));
    ASSERT_TRUE(host.tap("retry"));
    host.advance(300);
    // Retry empties the wok and the counts but keeps the order, so base_order is still
    // "fried_rice". The timer waits for the first ingredient instead of starting with the retry.
    EXPECT_FALSE(k.burnt());
    EXPECT_TRUE(dish().ingredients.empty());
    EXPECT_EQ(dish().base_order, "fried_rice");
    EXPECT_EQ(dish().n_chili, 0);
    EXPECT_TRUE(k.enabled("oil"));
    EXPECT_FALSE(k.timerRunning());
    toWok("oil");
    EXPECT_TRUE(k.timerRunning());
}

}  // namespace

namespace {

TEST_F(KitchenApp, LevelsFreeCookAndChallengesCookInTheKitchenNeverItsUnloadedTwin) {
    launch();
    // Looks the scene up on each call, so a kitchen swapped in later would be noticed. The checks
    // need WOKAROO_KITCHEN not to be "unloaded", as launch() then registers the twin under the
    // same name.
    auto twin = [&] {
        return dynamic_cast<Cooking_bak*>(host.engine.scenes().get<Cooking>("Cooking")) != nullptr;
    };
    EXPECT_FALSE(twin());
    EXPECT_EQ(kitchen().variant().deskCap, 1280);
    cookForTest(GuideRecord{}, 1, 3);
    host.advance(300);
    restaurant().enterKitchen(false);
    host.advance(300);
    EXPECT_FALSE(twin());
    ASSERT_TRUE(host.tap("custom_view"));
    host.advance(300);
    startFreeCook(*app);
    host.advance(300);
    EXPECT_FALSE(twin());
    // Free cook is switched off before the challenge flag goes on, so init() sees a single mode
    // when it opens the kitchen.
    app->vars().is_freecook = false;
    app->vars().is_challenge = true;
    restaurant().init();
    host.advance(300);
    EXPECT_EQ(scene(), "Cooking");
    EXPECT_FALSE(twin());
}

}  // namespace

namespace {

// A new cook stirs a small circle over the food: the food must be drawn where
// the stirring turns, so such a circle counts, at every stage of the dish and
// on every screen shape.
TEST(KitchenStirOverTheFood, ASmallCircleRoundTheFoodCountsItsTurns) {
    // A usual wide screen, a 4:3 one and a longer one of about 2.17:1. Each gets its own app,
    // which is why this is a plain TEST and not the fixture with its default size.
    const struct { int w, h; } screens[] = {{1136, 640}, {1024, 768}, {2340, 1080}};
    for (const auto& sc : screens) {
        SCOPED_TRACE(std::to_string(sc.w) + "x" + std::to_string(sc.h));
        KitchenRun r(sc.w, sc.h);
        r.launch();
        r.app->gameData().updateIngredient("ayam", 1);
        r.guidedCook(
            GuideRecord{.show = true, .repeat = 1, .fried_egg = false, .base = "fried_rice", .dish = "ayam"},
            1, 4);
        Cooking& k = r.kitchen();
        // A failed ASSERT in here leaves only the lambda; the loop goes on to the next step.
        auto stirOverTheFood = [&](double turns) {
            ASSERT_TRUE(k.step() && k.step()->isSwipe());
            const Point food = KitchenRun::centreOfNode(k.wok().group());
            // Ten degrees are added to the whole turns, so 2 becomes about 2.03 and rounding along
            // the circle can't leave the count just short.
            r.host.stir(food, 40, turns + 10.0 / 360);
            r.host.advance(400);
            // The guide has moved past the stir, which shows that the turns were counted.
            EXPECT_FALSE(k.step() && k.step()->isSwipe());
        };
        const struct {
            std::vector<const char*> in;
            double turns;
        } steps[] = {{{"oil"}, 1}, {{"spice", "chili"}, 1}, {{"egg"}, 2}, {{"rice"}, 2}};
        // Takes the dish through its first four stirs, with the same turns as the guided table
        // above: 1, 1, 2 and 2.
        for (const auto& st : steps) {
            SCOPED_TRACE(st.in.back());
            for (const char* id : st.in) r.toWok(id);
            stirOverTheFood(st.turns);
        }
    }
}

}  // namespace
