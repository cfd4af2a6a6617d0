/*
 * Cooks dishes step by step in the kitchen scene and checks the recipe cursor, the enabled
 * ingredients, the burn timer, the plate's layers, the sounds and the guide pointer. The Kitchen
 * fixture starts a dish with cook() and takes it to the done state with friedRiceDone(); the tests
 * then serve it, burn it or interrupt it. Drops, tilts and dish starts take simulated time, so a
 * test has to advance the host before reading their result. Recipe progress is read through k, and
 * the contents of the dish through dish().
 */
#include <gtest/gtest.h>

#include "app/kitchen_app_fixture.h"
#include "core/LevelRules.h"

using namespace wok;
using namespace wok::kitchen_test;

namespace {

using Ids = std::vector<std::string>;

bool contains(const Ids& v, const std::string& id) { return std::find(v.begin(), v.end(), id) != v.end(); }

// k stays null until cook() or freeCook() sets it, or the test does so itself.
struct Kitchen : KitchenApp {
    Cooking* k = nullptr;
    // A dish of the kitchen on stage/level, started as the restaurant would, in the kitchen.
    void cook(const std::string& base, bool egg = false, const std::string& dish = "", bool guided = true,
              int stage = 1, int level = 4) {
        // The app is launched just once, so a second cook() goes on in the same app. Tests rely on
        // this when they launch first and hand out side dishes with updateIngredient() before they
        // cook.
        if (!app) launch();
        app->vars().stage = stage;
        app->vars().level = level;
        host.engine.scenes().gotoScene("Cooking");
        k = &kitchen();
        k->newDish(base, egg, dish, guided);
        // A new dish starts some 200 ms after it is asked for, so 300 ms take the kitchen past
        // that point and the first step is ready.
        host.advance(300);
    }
    void freeCook() {
        launch();
        startFreeCook(*app);
        host.advance(400);
        k = &kitchen();
    }
    void toWokAll(std::initializer_list<const char*> ids) {
        for (const char* id : ids) toWok(id);
    }
    // The guided fried rice up to the dish being done.
    void friedRiceDone(const std::string& dish = "") {
        // The order and the numbers of turns follow the fixed recipe; a wrong one would leave a
        // later drop refused. With a side dish named, one more drop and stir come between the
        // greens and the soy.
        toWokAll({"oil"});
        stir(1);
        toWokAll({"spice", "chili"});
        stir(1);
        toWok("egg");
        stir(2);
        toWok("rice");
        stir(2);
        toWokAll({"leek", "kol"});
        stir(1);
        if (!dish.empty()) {
            toWok(dish);
            stir(1);
        }
        toWok("soy");
        stir(2);
    }
    // Lists what lies inside the serve group, which is the dish as plated. Garnishes are not in
    // it; plateOrder() shows them as siblings of the group. Without a serve group the list is
    // empty.
    std::vector<std::string> plateLayers() {
        Ids out;
        if (Group* g = k->serveGroup())
            for (auto& c : g->children()) out.push_back(c->name);
        return out;
    }
    std::vector<std::string> plateOrder() {
        Ids out;
        if (Node* layer = host.find("plate_layer"))
            for (auto& c : layer->children()) out.push_back(c->name);
        return out;
    }
    // Counts since the last clearTrace(), or since the start if a test does not clear. The slash
    // and the dot around the id keep a longer file name with the same ending from matching.
    int played(const std::string& id) {
        int n = 0;
        for (const auto& e : audio.trace())
            if (e.op == "play" && e.detail.find("/" + id + ".") != std::string::npos) ++n;
        return n;
    }
};

TEST(KitchenRules, FriedEggUnlocks) {
    struct Case {
        bool freecook;
        int stage, level;
        bool unlocked;
    };
    // The egg opens at stage 1 level 4 and stays open in later stages even at level 1, so the
    // level matters in the first stage alone. Free cook has it from the start.
    for (const Case c : {Case{false, 1, 3, false}, Case{false, 1, 4, true}, Case{false, 2, 1, true},
                         Case{false, 3, 1, true}, Case{true, 1, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.stage) + "-" + std::to_string(c.level));
        EXPECT_EQ(friedEgg(c.freecook, c.stage, c.level), c.unlocked);
    }
}

// enabled() answers for the pan and the plate as well as for the ingredients, and both must be off
// while there is nothing to serve.
TEST_F(Kitchen, DishStartEnablesOnlyTheFirstStep) {
    cook("fried_rice");
    EXPECT_EQ(k->step(), RecipeStep::object("oil"));
    for (const char* id : {"oil"}) EXPECT_TRUE(k->enabled(id)) << id;
    for (const char* id : {"water", "soy", "spice", "chili", "egg", "rice", "noodle", "leek", "kol", "sawi",
                           "pete", "sosis", "baso", "ayam", "lamb", "cracker", "pickle", "pan", "plate"})
        EXPECT_FALSE(k->enabled(id)) << id;
    EXPECT_EQ(dish().base_order, "fried_rice");
    EXPECT_TRUE(dish().ingredients.empty());
}

TEST_F(KitchenApp, OpenRecipeWithoutBaseUntilRiceOrNoodle) {
    launch();
    host.engine.scenes().gotoScene("Cooking");
    Cooking& k = kitchen();
    // A dish started without a base is recorded as "default", in the dish record and in the
    // kitchen alike, so later code does not meet a missing name.
    k.newDish("", false, "", false);
    host.advance(300);
    EXPECT_EQ(dish().base_order, "default");
    EXPECT_EQ(k.base(), "default");
    // An unknown base cooks the open recipe.
    k.newDish("pizza", false, "", false);
    host.advance(300);
    EXPECT_EQ(k.recipe().steps().size(), 12u);
    EXPECT_TRUE(k.enabled("oil"));
}

TEST_F(Kitchen, TwoStartsInQuickSuccessionAreOne) {
    cook("fried_rice");
    toWok("oil");
    k->newDish("mie_tektek", false, "", true);
    host.advance(100);
    // The second request comes 100 ms after the first, before that one has started its dish. The
    // cursor must end at 1 as after a single start, and the oil already in the wok must be gone.
    k->newDish("mie_tektek", false, "", true);
    host.advance(300);
    EXPECT_EQ(k->recipe().getIDX(), 1);
    EXPECT_EQ(k->step(), RecipeStep::object("oil"));
    EXPECT_TRUE(k->wok().items().empty());
    EXPECT_FALSE(k->timerRunning());
}

TEST_F(Kitchen, StartOfADishForgetsTheLastOne) {
    cook("fried_rice");
    friedRiceDone();
    ASSERT_TRUE(k->dishDone());
    // No plate handed over: the next dish starts from a done one.
    k->newDish("fried_rice", false, "", true);
    host.advance(300);
    // The finished dish left its burn timer running, so the start of the next one has to stop it.
    EXPECT_FALSE(k->timerRunning());
    EXPECT_FALSE(k->enabled("soy"));
    EXPECT_TRUE(k->enabled("cracker"));  // garnish flags carry across dishes
    EXPECT_EQ(dish().n_egg, 0);
    EXPECT_EQ(dish().n_chili, 0);
    EXPECT_FALSE(dish().use_dish);
    EXPECT_FALSE(k->dishDone());
}

TEST_F(Kitchen, UnownedSideDishHiddenAndRefused) {
    cook("default", false, "", false, 1, 5);
    Node* pic = host.find("pic_sosis");
    ASSERT_NE(pic, nullptr);
    EXPECT_FALSE(pic->visible);
    EXPECT_TRUE(host.find("pic_leek")->visible);
    toWok("oil");
    stir(1);
    toWok("spice");
    stir(1);
    toWok("egg");
    stir(2);
    toWok("rice");
    stir(2);
    // The recipe and the ownership are two separate conditions. The step enables the sausage slot,
    // yet the drag must be refused because the ingredient is not owned and its picture is hidden.
    ASSERT_TRUE(k->enabled("sosis"));
    host.drag(centreOf("sosis"), centreOf("pan"));
    host.advance(500);
    EXPECT_FALSE(contains(dish().ingredients, "sosis"));
    EXPECT_FALSE(k->dragging());
}

TEST_F(Kitchen, RefusedTouchesPassOn) {
    cook("fried_rice");
    Node* egg = host.find("egg");
    ASSERT_NE(egg, nullptr);
    // The handler is called directly because its return value is what matters: false lets the
    // touch go on to whatever lies beneath.
    TouchEvent press{TouchPhase::Began, 0, 0};
    // switched off
    EXPECT_FALSE(k->onIngredientTouch(*egg, press));
    // not owned
    EXPECT_FALSE(k->onIngredientTouch(*host.find("ayam"), press));
    // another drag under way: the oil is falling... the egg is pressed
    host.drag(centreOf("oil"), centreOf("pan"));
    host.frame();
    ASSERT_TRUE(k->dragging());
    // The oil is asked for while its own copy is still falling, so it is the drag under way that
    // refuses the press.
    EXPECT_FALSE(k->onIngredientTouch(*host.find("oil"), press));
    host.advance(1000);
    EXPECT_FALSE(k->dragging());
    // Only the eight bought ingredients can be unowned: spice has no owned level.
    ASSERT_EQ(app->gameData().getIngredient("spice"), 0);
    // An owned level of 0 would refuse a bought ingredient; for the spice it must make no
    // difference, so the drop has to land.
    stir(1);
    toWok("spice");
    EXPECT_TRUE(contains(dish().ingredients, "spice"));
}

TEST_F(Kitchen, MissedDropsChangeNothing) {
    cook("fried_rice");
    // the oil onto the plate's far side: tested against the wok only
    const Bounds pb = host.find("plate_picture")->contentBounds();
    // The release point is a quarter of the plate's width in from its right edge. The oil must
    // ignore it and return to its place in the drawer, still enabled.
    host.drag(centreOf("oil"), {pb.xMax - pb.width() / 4, (pb.yMin + pb.yMax) / 2});
    host.advance(500);
    EXPECT_TRUE(dish().ingredients.empty());
    EXPECT_FALSE(k->dragging());
    EXPECT_TRUE(k->enabled("oil"));
    EXPECT_TRUE(host.find("pic_oil")->visible);
    // Cooking the dish through also shows that the missed drop left the oil usable, since the
    // helper begins by pouring it.
    friedRiceDone();
    // a garnish onto the wok: tested against the plate only
    host.drag(centreOf("cracker"), centreOf("pan"));
    host.advance(500);
    EXPECT_FALSE(dish().cracker);
    EXPECT_TRUE(k->enabled("cracker"));
}

TEST_F(Kitchen, SecondEggOrChiliByRecipeKind) {
    struct Case {
        const char* name;
        bool open;
        const char* item;
    };
    for (const Case c : {Case{"fixed egg", false, "egg"}, Case{"open egg", true, "egg"},
                         Case{"fixed chili", false, "chili"}, Case{"open chili", true, "chili"}}) {
        SCOPED_TRACE(c.name);
        cook(c.open ? "default" : "fried_rice", false, "", !c.open);
        toWok("oil");
        stir(1);
        toWok("spice");
        if (std::string(c.item) == "chili") {
            toWok("chili");
            if (!c.open) {
                ASSERT_EQ(k->step(), RecipeStep::swipe(1));
            }
        } else {
            // The fixed recipe needs the chili before its stir; the open one goes on with the
            // spice alone.
            if (!c.open) toWok("chili");
            stir(1);
            toWok("egg");
        }
        const auto stepBefore = k->step();
        ASSERT_TRUE(k->enabled(c.item));
        toWok(c.item);
        // Two is the limit for either recipe: the second one lands and the item is then switched
        // off.
        EXPECT_EQ(k->wok().nPlaced[c.item], 2);
        EXPECT_FALSE(k->enabled(c.item));
        if (c.open) {
            // The second one re-arms the stir after its group.
            ASSERT_TRUE(k->step() && k->step()->isSwipe());
            // The cursor stands one past the index of the current step. The stir after the egg is
            // step 5, so the cursor reads 6; the stir after the chili is step 3, so it reads 4.
            EXPECT_EQ(k->recipe().getIDX(), std::string(c.item) == "egg" ? 6 : 4);
        } else {
            EXPECT_EQ(k->step(), stepBefore);  // a fixed recipe stays on its stir
        }
    }
}

TEST_F(Kitchen, OpenRecipeWaterCursor) {
    // stage 3: water leaves only the noodle of the base group
    cook("default", false, "", false, 3, 1);
    toWok("oil");
    stir(1);
    toWok("spice");
    stir(1);
    toWok("egg");
    stir(2);
    ASSERT_TRUE(k->enabled("rice") && k->enabled("water") && k->enabled("noodle"));
    toWok("water");
    EXPECT_FALSE(k->enabled("rice"));
    EXPECT_FALSE(k->enabled("water"));
    EXPECT_TRUE(k->enabled("noodle"));
    // Water does not finish the base group. The cursor stays at 7, which is step 6, with the
    // noodle as the one thing the group still takes.
    EXPECT_EQ(k->recipe().getIDX(), 7);
    host.drag(centreOf("rice"), centreOf("pan"));
    host.advance(500);
    EXPECT_FALSE(contains(dish().ingredients, "rice"));

    // noodle first, then water: back to the base group
    cook("default", false, "", false, 3, 1);
    toWok("oil");
    stir(1);
    toWok("spice");
    stir(1);
    toWok("egg");
    stir(2);
    toWok("noodle");
    ASSERT_TRUE(k->step() && k->step()->isSwipe());
    // The noodle alone completes the group and brings up the stir. Water poured after it turns the
    // cursor back from that stir to the group, where a noodle is asked for again.
    toWok("water");
    ASSERT_TRUE(k->step() && k->step()->isObject());
    EXPECT_EQ(k->recipe().getIDX(), 7);
    EXPECT_TRUE(k->enabled("noodle"));
    EXPECT_FALSE(k->enabled("rice"));
}

// Soy poured after a late item of the group before it still hands out the last stir.
TEST_F(Kitchen, OpenRecipeSoyAfterALateTopping) {
    cook("default", false, "", false, 3, 1);
    hands.riceUpToSoy();
    ASSERT_TRUE(k->step() && k->step()->isObject() && k->step()->accepts("soy"));
    // The kol belongs to the group before the soy, so dropping it now moves the cursor back to
    // that group's stir.
    toWok("kol");
    ASSERT_TRUE(k->step() && k->step()->isSwipe());
    toWok("soy");
    // The soy skips the stir that the late topping brought back and goes to the last one, step 11,
    // where the cursor reads 12. Two turns then finish the dish.
    EXPECT_EQ(k->recipe().getIDX(), 12);
    ASSERT_TRUE(k->step() && k->step()->isSwipe());
    stir(2);
    EXPECT_TRUE(k->dishDone());
}

// The plated dish leaves the wok silent: its loops stop for the serve sound.
TEST_F(Kitchen, PlatingSilencesTheWok) {
    cook("fried_rice");
    friedRiceDone();
    EXPECT_EQ(played("ting"), 1);  // the dish done
    const auto cookChannel = app->audio().getChannel("cook");
    ASSERT_TRUE(cookChannel);
    // The channel has to be playing here, or finding it silent after the serve would prove
    // nothing.
    ASSERT_NE(audio.soundOn(*cookChannel), "");
    dishToPlate();
    EXPECT_EQ(audio.soundOn(*cookChannel), "");
    EXPECT_EQ(played("serve"), 1);
}

TEST_F(Kitchen, FreeCookTakesTheStageThreeBaseGroup) {
    launch();
    // Stage 1 is set, yet free cook must offer the base group of stage 3, with water and noodle
    // beside the rice.
    app->vars().stage = 1;
    startFreeCook(*app);
    host.advance(400);
    Cooking& k = kitchen();
    EXPECT_EQ(k.recipe().steps()[6], RecipeStep::group({"rice", "water", "noodle"}));
}

TEST_F(Kitchen, TwoSideDishesMakeADouble) {
    launch();
    app->gameData().updateIngredient("ayam", 1);
    app->gameData().updateIngredient("sosis", 1);
    cook("default", false, "", false, 2, 1);
    toWok("oil");
    stir(1);
    toWok("spice");
    stir(1);
    toWok("egg");
    stir(2);
    toWok("water");
    toWok("noodle");
    stir(2);
    toWok("sosis");
    // One side dish leaves the flag off; it is the second, different one that sets it.
    EXPECT_FALSE(dish().double_dish);
    toWok("ayam");
    EXPECT_TRUE(dish().double_dish);
}

TEST_F(Kitchen, SoundsOfTheFirstDrops) {
    cook("fried_rice");
    audio.clearTrace();
    toWok("oil");
    EXPECT_EQ(played("oil_1"), 1);
    EXPECT_EQ(played("oil_2"), 1);
    stir(1);
    audio.clearTrace();
    toWok("spice");
    // The frying loop starts with the first ingredient on the oil and runs on, so the chili
    // dropped next must not start it again.
    EXPECT_EQ(played("cook"), 1);
    audio.clearTrace();
    toWok("chili");
    EXPECT_EQ(played("cook"), 0);
}

TEST_F(Kitchen, StirStepNeedsItsTurnsInOneTouch) {
    cook("fried_rice");
    toWok("oil");
    stir(1);
    toWokAll({"spice", "chili"});
    stir(1);
    toWok("egg");
    ASSERT_EQ(k->step(), RecipeStep::swipe(2));
    // Two strokes of one and a half turns make three in sum, more than the two asked for. The step
    // must still wait, because the count begins again with every touch.
    host.stir(k->stirCentre(), 40, 1.5);
    host.advance(400);
    host.stir(k->stirCentre(), 40, 1.5);
    host.advance(400);
    EXPECT_EQ(k->step(), RecipeStep::swipe(2));
    // 50 % after one turn of two, held
    host.stir(k->stirCentre(), 40, 1.0 + 5.0 / 360, 600, false);
    EXPECT_NEAR(k->gesture().turns(), 1.0, 0.05);
    Node* ring = host.find("stir_counter");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->visible);
    host.touch(TouchPhase::Ended, k->stirCentre());
    EXPECT_FALSE(ring->visible);
    stir(2);
    EXPECT_EQ(k->step(), RecipeStep::object("rice"));
    // Marks go to what was in the wok during the stir: the egg has one, and the rice, not yet
    // added, has none.
    EXPECT_TRUE(k->stirMark("egg"));
    EXPECT_FALSE(k->stirMark("rice"));
}

TEST_F(Kitchen, BurnTimerCountsOnlyUnpausedTime) {
    // Times from the end of the oil's tilt.
    cook("fried_rice");
    host.drag(centreOf("oil"), centreOf("pan"));
    // The timer starts when the oil's tilt ends, so a bare drag is stepped until that moment. From
    // there the dish must last 59.999 s and burn one millisecond later.
    ASSERT_TRUE(host.advanceUntil([&] { return k->timerRunning(); }, 400));
    host.advance(59999);
    EXPECT_FALSE(k->burnt()) << "59.999 s";
    host.advance(1);
    EXPECT_TRUE(k->burnt()) << "60 s";

    // A stir held 5 s does not count: the dish burns at 65 s.
    cook("fried_rice");
    host.drag(centreOf("oil"), centreOf("pan"));
    ASSERT_TRUE(host.advanceUntil([&] { return k->timerRunning(); }, 400));
    const double start = host.engine.now();
    host.advance(10000);
    // The finger is left on the wok, which holds the burn timer until the touch ends further down.
    host.stir(k->stirCentre(), 40, 0.25, 400, false);
    ASSERT_TRUE(k->timerPaused());
    const double paused = host.engine.now() - TestHost::kFrameMs * 6;  // the first move
    host.advance(5000 - (host.engine.now() - paused));
    host.touch(TouchPhase::Ended, k->stirCentre());
    EXPECT_FALSE(k->timerPaused());
    // At 64.9 s after the start, 5 s of them paused, 59.9 s have counted and the dish is still
    // good. The 200 ms that follow bring the count to 60.1 s.
    host.advance(65000 - 100 - (host.engine.now() - start));
    EXPECT_FALSE(k->burnt()) << "64.9 s";
    host.advance(200);
    EXPECT_TRUE(k->burnt()) << "65.1 s";
}

TEST_F(Kitchen, DoneDishBurnsPlatedDishDoesNot) {
    cook("fried_rice");
    friedRiceDone();
    ASSERT_TRUE(k->dishDone());
    // Finishing the recipe does not save the dish: the timer runs on until it is plated. Burning
    // stops the timer too, so there is no second burn to come.
    EXPECT_TRUE(k->timerRunning());
    host.advance(61000);
    EXPECT_TRUE(k->burnt());
    EXPECT_FALSE(k->timerRunning());

    cook("fried_rice");
    friedRiceDone();
    dishToPlate();
    EXPECT_FALSE(k->timerRunning());
    host.advance(61000);
    EXPECT_FALSE(k->burnt());
}

TEST_F(Kitchen, RetryOfABurntDishStartsIt) {
    launch();
    app->gameData().updateIngredient("ayam", 1);
    cook("fried_rice", false, "ayam");
    toWok("oil");
    stir(1);
    toWokAll({"spice", "chili"});
    // A second chili makes the count 2 before the burn, so the zero expected after the retry is a
    // real change.
    toWok("chili");
    stir(1);
    toWok("egg");
    stir(2);
    toWok("rice");
    host.advance(60000);
    ASSERT_TRUE(k->burnt());
    EXPECT_EQ(dish().n_chili, 2);
    ASSERT_TRUE(host.tap("retry"));
    host.advance(300);
    EXPECT_FALSE(k->burnt());
    EXPECT_TRUE(dish().ingredients.empty());
    // The retry cooks the same order again: base, side dish and guidance are kept, while the
    // ingredients and counts start from nothing.
    EXPECT_EQ(dish().base_order, "fried_rice");
    EXPECT_EQ(dish().dish, "ayam");
    EXPECT_EQ(dish().n_egg, 0);
    EXPECT_EQ(dish().n_chili, 0);
    EXPECT_FALSE(dish().use_dish);
    EXPECT_FALSE(dish().double_dish);
    EXPECT_FALSE(dish().pickle);
    EXPECT_FALSE(dish().cracker);
    EXPECT_TRUE(k->guided());
    EXPECT_EQ(k->effect().count(), 1u);  // only the new dish's smoke
    EXPECT_TRUE(std::find(restaurant().calls.begin(), restaurant().calls.end(), "resetServe") !=
                restaurant().calls.end());
}

// Garnishes dropped beside a done dish that then burns go with the retry: the
// new dish's plate shows none, and no later clearing has any left to find.
TEST_F(Kitchen, RetryOfABurntDishClearsTheGarnishesOnThePlate) {
    cook("fried_rice");
    friedRiceDone();
    toPlate("cracker");
    toPlate("pickle");
    ASSERT_EQ(plateOrder(), (Ids{"serve_cracker", "serve_pickle"}));
    host.advance(61000);
    ASSERT_TRUE(k->burnt());
    ASSERT_TRUE(host.tap("retry"));
    host.advance(300);
    EXPECT_TRUE(plateOrder().empty());
    EXPECT_FALSE(dish().cracker);
    EXPECT_FALSE(dish().pickle);
    friedRiceDone();
    dishToPlate();
    EXPECT_EQ(plateOrder(), Ids{"serve_group"});
    // Clearing the group has to leave the plate layer empty; a garnish that had outlived the retry
    // would still show here.
    k->resetServeGroup();
    EXPECT_TRUE(plateOrder().empty());
}

TEST_F(Kitchen, RetryOfABurntEggKeepsThePlate) {
    cook("fried_rice", true);
    friedRiceDone();
    dishToPlate();
    // A copy, not a reference, so the record as plated can be compared after the burn and the
    // retry.
    const DishRecord plated = dish();
    // With the dish plated and a fried egg wanted, this oil belongs to the egg. Its burn must cost
    // the egg alone and leave the plate and its record as they were.
    toWok("oil");
    host.advance(60000);
    ASSERT_TRUE(k->burnt());
    ASSERT_TRUE(host.tap("retry"));
    host.advance(17);
    EXPECT_FALSE(k->burnt());
    EXPECT_TRUE(k->timerRunning());  // before any oil
    EXPECT_TRUE(k->enabled("oil"));
    EXPECT_EQ(k->step(), RecipeStep::object("oil"));
    EXPECT_TRUE(k->wok().items().empty());
    EXPECT_NE(k->serveGroup(), nullptr);
    EXPECT_EQ(dish().ingredients, plated.ingredients);
    EXPECT_EQ(dish().base_order, plated.base_order);
    EXPECT_EQ(dish().n_egg, plated.n_egg);
    EXPECT_TRUE(dish().is_egg_fried);
    EXPECT_NEAR(k->wok().group()->xScale, k->scale(), 1e-9);
}

TEST_F(Kitchen, PlateLayersInTheirFixedOrder) {
    launch();
    for (const char* id : {"sosis", "ayam"}) app->gameData().updateIngredient(id, 1);
    cook("default", false, "", false, 1, 5);
    toWok("oil");
    stir(1);
    toWok("spice");
    stir(1);
    toWok("egg");
    stir(2);
    toWok("rice");
    stir(2);
    toWok("sosis");
    toWok("leek");
    toWok("ayam");
    stir(2);
    toWok("soy");
    stir(2);
    ASSERT_TRUE(k->dishDone());
    // garnishes before the dish: the dish goes under them
    toPlate("cracker");
    toPlate("pickle");
    dishToPlate();
    // The sausage went in before the leek and the chicken after it, yet the plate shows base,
    // chicken, sausage, leek. The layer order is fixed and does not follow the cooking.
    EXPECT_EQ(plateLayers(), (Ids{"serve_fried_rice", "serve_ayam", "serve_sosis", "serve_leek"}));
    EXPECT_EQ(plateOrder(), (Ids{"serve_group", "serve_cracker", "serve_pickle"}));
    // fried eggs unlocked, none wanted: the oil is offered, the pointer goes to the pickle
    EXPECT_TRUE(k->enabled("oil"));
}

TEST_F(Kitchen, AGarnishLandsOnThePlate200MsAfterItsRelease) {
    cook("fried_rice");
    friedRiceDone();
    ASSERT_TRUE(k->dishDone());
    for (const char* id : {"pickle", "cracker"}) {
        SCOPED_TRACE(id);
        host.drag(centreOf(id), centreOfNode(host.find("plate_picture")));
        const double released = host.engine.now();
        // Both arms are lvalues of the same type, so `on` refers to the flag inside the dish
        // record and the lambda sees it change. A copied bool would stay false until the wait ran
        // out.
        const bool& on = std::string(id) == "pickle" ? dish().pickle : dish().cracker;
        ASSERT_TRUE(host.advanceUntil([&] { return on; }, 400));
        EXPECT_NEAR(host.engine.now() - released, 200, 1e-6);
    }
}

TEST_F(Kitchen, FriedEggPhase) {
    cook("fried_rice", true);
    friedRiceDone();
    toPlate("cracker");
    // Serving the dish with an egg still wanted opens the egg's own round: oil, one turn, egg, two
    // turns, and a second serve. The garnishes are switched off until the egg is done, which the
    // refused pickle drag shows.
    dishToPlate();
    EXPECT_FALSE(k->enabled("pickle"));
    EXPECT_FALSE(k->enabled("cracker"));
    EXPECT_EQ(k->pointerMode(), "oil");
    host.drag(centreOf("pickle"), centreOfNode(host.find("plate_picture")));
    host.advance(400);
    EXPECT_FALSE(dish().pickle);
    toWok("oil");
    stir(1);
    EXPECT_TRUE(k->stirMark("oil"));
    // The finished dish has already rung once, so the egg's bell is checked as one more than this
    // count.
    const int tings = played("ting");
    toWok("egg");
    stir(2);
    EXPECT_TRUE(k->stirMark("egg"));
    // the egg done: its ting, and the pointer at the serve drag
    EXPECT_EQ(played("ting"), tings + 1);
    EXPECT_EQ(k->pointerMode(), "serve");
    EXPECT_FALSE(k->pointerTarget());
    // only the garnish not yet on the plate
    EXPECT_FALSE(k->enabled("cracker"));
    EXPECT_TRUE(k->enabled("pickle"));
    // The oil is not kept as an item in the wok; the egg is all that the second serve moves to the
    // plate.
    EXPECT_EQ(k->wok().itemIds(), (Ids{"egg"}));
    dishToPlate();
    EXPECT_FALSE(k->timerRunning());
    EXPECT_FALSE(k->enabled("oil"));
    // The egg comes last in the serve group and so lies over the rest of the dish, but the cracker
    // dropped earlier stays in front of the whole group.
    EXPECT_EQ(plateLayers(), (Ids{"serve_fried_rice", "serve_kol", "serve_leek", "serve_egg"}));
    EXPECT_EQ(plateOrder(), (Ids{"serve_group", "serve_cracker"}));
    EXPECT_EQ(k->pointerMode(), "pickle");
    EXPECT_NEAR(k->wok().group()->xScale, k->scale(), 1e-9);
}

TEST_F(Kitchen, EggWantedBeforeUnlockEnablesNoOil) {
    // Level 3 of stage 1 is one short of the unlock, so the egg asked for cannot be fried and the
    // oil stays off. The garnishes stay off as well.
    cook("fried_rice", true, "", true, 1, 3);
    friedRiceDone();
    dishToPlate();
    EXPECT_FALSE(k->enabled("oil"));
    EXPECT_FALSE(k->enabled("cracker"));
    EXPECT_FALSE(k->enabled("pickle"));
}

TEST_F(Kitchen, ResetDragObjectEndsADropForGood) {
    cook("fried_rice");
    host.drag(centreOf("oil"), centreOf("pan"));
    // At 50 ms the oil is released but has not been poured. Ending the drag now must also cancel
    // the rest of the drop, so that the following second brings neither an ingredient nor the
    // timer.
    host.advance(50);
    ASSERT_TRUE(k->dragging());
    k->resetDragObject();
    EXPECT_FALSE(k->dragging());
    EXPECT_EQ(host.find("drag_oil"), nullptr);
    EXPECT_TRUE(host.find("pic_oil")->visible);
    host.advance(1000);
    EXPECT_TRUE(dish().ingredients.empty());
    EXPECT_FALSE(k->timerRunning());
    k->resetDragObject();  // nothing to end
}

TEST_F(Kitchen, PlatePicturesStayBelowThePopupAndButtons) {
    cook("fried_rice");
    friedRiceDone();
    dishToPlate();
    toPlate("cracker");
    Group& v = k->view();
    // Gives the position of the view's direct child that holds the named node; a higher one is
    // drawn later and lies in front. A missing name gives -1, which fails the comparisons below.
    auto index = [&](const char* name) {
        for (size_t i = 0; i < v.numChildren(); ++i)
            if (v.child(i).find(name)) return int(i);
        return -1;
    };
    const int wok = index("wok_layer"), plate = index("plate_layer");
    for (const char* above : {"burnt_popup", "hint", "recook", "stir_counter"}) {
        EXPECT_GT(index(above), wok) << above;
        EXPECT_GT(index(above), plate) << above;
    }
}

TEST_F(Kitchen, BackButtonLeavesTheTimerRunning) {
    cook("fried_rice");
    toWok("oil");
    // Going back to the restaurant is no pause: the burn timer runs on while another scene is
    // showing, unlike the menu of a challenge, which holds it.
    ASSERT_TRUE(host.tap("custom_view"));
    host.advance(100);
    EXPECT_EQ(scene(), "Game");
    EXPECT_TRUE(k->timerRunning());
    EXPECT_FALSE(k->timerPaused());
}

// A pressed kitchen button grows to its press scale in 100 ms and back on release; a release
// away from the press is no tap and does nothing.
TEST_F(Kitchen, PressedButtonsGrowAndOnlyATapActs) {
    const struct {
        const char* name;
        // The back button has a press scale of 1.0 and so does not grow, while the other two reach
        // 1.2.
        double pressed;
    } cases[] = {{"hint", 1.2}, {"recook", 1.2}, {"custom_view", 1.0}};
    launch();
    app->vars().cook_hint = true;
    cook("fried_rice");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* b = host.find(c.name);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->visible);
        const Bounds bb = b->contentBounds();
        const Point at{(bb.xMin + bb.xMax) / 2, (bb.yMin + bb.yMax) / 2};
        host.touch(TouchPhase::Began, at);
        host.advance(100);
        EXPECT_NEAR(b->xScale, c.pressed, 1e-9);
        EXPECT_NEAR(b->yScale, c.pressed, 1e-9);
        // The release is 40 units below the press. Were it taken as a tap, the back button would
        // leave for the restaurant, which the scene check would notice.
        host.touch(TouchPhase::Ended, {at.x, at.y + 40});
        host.advance(100);
        EXPECT_NEAR(b->xScale, 1.0, 1e-9);
        EXPECT_EQ(scene(), "Cooking");
        EXPECT_EQ(played("tap"), 0);  // every button's action sounds it
    }
}

TEST_F(Kitchen, EnteringStartsTheStoveUnlessDone) {
    cook("fried_rice");
    audio.clearTrace();
    // Sounds are stopped before the view is entered, so a gas sound in the trace can come only
    // from the entry. A done dish has no need of the flame, and the second entry must stay quiet.
    app->audio().stopAllSfx();
    k->changeView(false);
    EXPECT_EQ(played("gas"), 1);
    friedRiceDone();
    app->audio().stopAllSfx();
    audio.clearTrace();
    k->changeView(false);
    EXPECT_EQ(played("gas"), 0);
}

TEST_F(Kitchen, SecondDishArmsItsFirstStirLater) {
    cook("fried_rice");
    friedRiceDone();
    cook("fried_rice");
    toWok("oil");
    // the oil's swing has ended: the stir was armed 200 ms after it
    EXPECT_EQ(k->pointerMode(), "stir");
    cook("fried_rice");
    host.drag(centreOf("oil"), centreOf("pan"));
    // The tilt takes 300 ms and the swing back another 300, and the stir is armed 200 ms after
    // that, at 800. At 700 the pointer is still on the oil; at 900 it shows the stir.
    host.advance(300 + 300 + 100);
    EXPECT_EQ(k->pointerMode(), "oil");
    host.advance(200);
    EXPECT_EQ(k->pointerMode(), "stir");
}

TEST_F(Kitchen, GuidedNoodleWaterMovesTheRecipeOn) {
    cook("mie_tektek");
    toWok("oil");
    stir(1);
    toWokAll({"spice", "chili"});
    stir(1);
    toWok("egg");
    stir(2);
    ASSERT_EQ(k->step(), RecipeStep::object("water"));
    toWok("water");
    // Here water and noodle are two steps of their own with no stir between them, so the pour
    // alone has to move the recipe on.
    EXPECT_EQ(k->step(), RecipeStep::object("noodle"));
    EXPECT_TRUE(k->enabled("noodle"));
    EXPECT_FALSE(k->enabled("water"));
}

TEST_F(Kitchen, PoursTiltEachBottleAboveTheWok) {
    struct Case {
        const char* id;
        double a;      // of the drop zone's width, right of its centre
        double angle;  // the tilt
    };
    // In an open recipe of stage 3 after the egg's stir, water is enabled; soy after the base.
    for (const Case c : {Case{"oil", 0.2, -75}, Case{"water", 0.3, -75}, Case{"soy", -0.3, 75}}) {
        SCOPED_TRACE(c.id);
        cook("default", false, "", false, 3, 1);
        if (std::string(c.id) != "oil") {
            toWok("oil");
            stir(1);
            toWok("spice");
            stir(1);
            toWok("egg");
            stir(2);
        }
        // Soy comes after the base and the toppings, so the open recipe has to be taken through
        // both stirs before the bottle is enabled.
        if (std::string(c.id) == "soy") {
            toWok("rice");
            stir(2);
            toWok("leek");
            stir(2);
        }
        ASSERT_TRUE(k->enabled(c.id));
        host.drag(centreOf(c.id), centreOf("pan"));
        Node* copy = host.find(std::string("drag_") + c.id);
        ASSERT_NE(copy, nullptr);
        // the tilt ends 300 ms after the release
        const double released = host.engine.now();
        ASSERT_TRUE(host.advanceUntil([&] { return std::abs(copy->rotation - c.angle) < 1e-6; }, 400));
        EXPECT_NEAR(host.engine.now() - released, 300, 1e-6);
        const Bounds zone = host.find("pan")->contentBounds();
        EXPECT_NEAR(copy->x, (zone.xMin + zone.xMax) / 2 + c.a * zone.width(), 1e-6);
        // The pour point, 1.1 drop-zone heights above the zone's bottom, lies above the screen's
        // top edge: a bottle centred there would pour from half off screen. It hangs from the
        // point instead, its top edge (upright) there and the rest of it on screen.
        const double point = zone.yMax - 1.1 * zone.height();
        EXPECT_LT(point, host.engine.geometry().screenOriginY());
        EXPECT_NEAR(copy->y - copy->height() / 2, point, 1e-6);
        host.advance(800);
        // By now the bottle has swung back and its drag copy is gone, and the picture in the
        // drawer must be showing again.
        EXPECT_EQ(host.find(std::string("drag_") + c.id), nullptr);
        EXPECT_TRUE(host.find(std::string("pic_") + c.id)->visible);
    }
}

TEST_F(Kitchen, PointerFollowsTheGuidedCook) {
    cook("fried_rice");
    // One sprite serves the whole cook and changes its sequence, so this pointer stays good
    // through the steps below.
    Sprite* arrow = k->guide().sprite();
    ASSERT_NE(arrow, nullptr);
    auto shows = [&](const char* seq, double rotation) {
        EXPECT_TRUE(arrow->visible);
        EXPECT_EQ(arrow->sequenceName(), seq);
        EXPECT_NEAR(arrow->rotation, rotation, 1e-9);
    };
    {
        SCOPED_TRACE("at the oil");
        shows("ARROW", 45);
    }
    toWok("oil");
    {
        SCOPED_TRACE("the stir");
        shows("STIR", 0);
        // For a stir the pointer moves to the pan and stands upright, while over an ingredient it
        // is an arrow turned by 45 degrees.
        EXPECT_NEAR(k->guide().group()->x, k->view().find("pan_picture")->x, 1e-9);
    }
    stir(1);
    {
        SCOPED_TRACE("at the spice");
        shows("ARROW", 45);
    }
    toWokAll({"spice", "chili"});
    stir(1);
    toWok("egg");
    stir(2);
    toWok("rice");
    stir(2);
    toWokAll({"leek", "kol"});
    stir(1);
    toWok("soy");
    stir(2);
    {
        SCOPED_TRACE("the serve pointer");
        ASSERT_TRUE(k->dishDone());
        EXPECT_EQ(k->pointerMode(), "serve");
        shows("ARROW", 45);
    }
}

TEST_F(Kitchen, FirstStirSilencesTheOilLoop) {
    cook("fried_rice");
    toWok("oil");
    // The channel is looked up once while the oil is sizzling, so both checks speak of the same
    // one. Without the first check, a loop that had not started would pass for one that was
    // stopped.
    const int oilChannel = *app->audio().getChannel("oil_2");
    EXPECT_NE(audio.soundOn(oilChannel), "");
    stir(1);
    EXPECT_EQ(audio.soundOn(oilChannel), "");
}

TEST_F(Kitchen, IngredientSoundsOfTheFall) {
    struct Case {
        const char* id;
        int sounds;  // "ing_1" or "ing_2"
    };
    launch();
    cook("default", false, "", false, 1, 5);
    toWok("oil");
    stir(1);
    for (const Case c : {Case{"spice", 1}, Case{"chili", 1}}) {
        SCOPED_TRACE(c.id);
        audio.clearTrace();
        toWok(c.id);
        // A drop plays one of two sounds and the test does not care which, so their counts are
        // added. Spice and chili give 1; the leek further down gives 0.
        EXPECT_EQ(played("ing_1") + played("ing_2"), c.sounds);
    }
    stir(1);
    toWok("egg");
    stir(2);
    toWok("rice");
    stir(2);
    audio.clearTrace();
    toWok("leek");
    EXPECT_EQ(played("ing_1") + played("ing_2"), 0);
}

TEST_F(Kitchen, ModeBarByMode) {
    struct Case {
        const char* name;
        bool freecook, challenge;
        bool back, bar, stopwatch;
    };
    // In this order: a challenge after free cook shows its stopwatch again.
    launch();
    for (const Case c :
         {Case{"level", false, false, true, false, false}, Case{"free cook", true, false, false, true, false},
          Case{"challenge", false, true, false, true, true},
          Case{"level again", false, false, true, false, false}}) {
        SCOPED_TRACE(c.name);
        app->vars().is_freecook = c.freecook;
        app->vars().is_challenge = c.challenge;
        // Going out to the restaurant scene first makes the next line a real entry, which is when
        // the kitchen sets up its buttons for the flags given above.
        host.engine.scenes().gotoScene("Game");
        host.advance(50);
        host.engine.scenes().gotoScene("Cooking");
        host.advance(50);
        EXPECT_EQ(host.find("custom_view")->visible, c.back);
        EXPECT_EQ(host.find("hud3")->visible, c.bar);
        EXPECT_EQ(host.find("hud3.timer")->isShown(), c.stopwatch);
    }
}

}  // namespace
