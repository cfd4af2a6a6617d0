/*
 * Plays kitchen sessions on a simulated host and checks the guidance a player gets: the pointer
 * that a tap on the hint brings up, and the tutorial overlay tied to guide_step. A test sets
 * app->vars() first and enters the Cooking scene after that, then cooks with short scripts of
 * drops and stirs. The outcome is read back from the scene itself: where the pointer stands, how
 * many overlays the kitchen view holds, and which calls the restaurant logged. Delays are checked
 * by advancing the host's clock to just before and just after the due time, and pause calls are
 * weighed against resume calls.
 */
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "app/kitchen_app_fixture.h"
#include "kitchen/Guide.h"
#include "platform/sprite/SpriteSheet.h"

using namespace wok;
using namespace wok::kitchen_test;

namespace {

struct Tutorial : KitchenApp {
    // Null until the test has entered the kitchen. Tests that launch again in a loop set it again,
    // and some still read it after the scene has gone back to Game.
    Cooking* k = nullptr;

    // Counts exact matches in the restaurant's call log. The number is a running total, so the
    // long walkthrough expects 1, 2 and then 3 pauses, while other tests just compare the pauses
    // with the resumes.
    int calls(const std::string& name) {
        const auto& c = restaurant().calls;
        return int(std::count(c.begin(), c.end(), name));
    }
    // Looks at the direct children of the kitchen view; an overlay nested deeper would not be
    // counted.
    int overlays() {
        int n = 0;
        for (auto& c : kitchen().view().children()) n += c->name == "tutorial_overlay";
        return n;
    }
    // Level 1's first dish cooked at tutorial step 3, its overlay due 500 ms later.
    void cookToStepThree() {
        launch();
        app->vars().guide_step = GuideStep::plateDish;
        app->vars().stage = 1;
        app->vars().level = 1;
        host.engine.scenes().gotoScene("Cooking");
        k = &kitchen();
        k->newDish("fried_rice", false, "", false);
        host.advance(300);
        play("oil ~1 spice chili ~1 egg ~2 rice ~2 leek kol ~1 soy ~2");
        ASSERT_TRUE(k->dishDone());
        // The flag is already up while the overlay is still waiting to open, so callers can act
        // inside that gap.
        ASSERT_TRUE(k->overlayFlag());
    }
    // Runs "oil ~1 spice": an id drops into the wok, "~n" stirs n turns.
    void play(const std::string& script) {
        // Words are split at white space, so an empty script does nothing and the table rows can
        // use "" for an untouched wok.
        std::istringstream in(script);
        for (std::string w; in >> w;) {
            // "~2" becomes stir(2.0). A "~" without a number after it makes std::stod throw.
            if (w[0] == '~') stir(std::stod(w.substr(1)));
            else toWok(w);
        }
    }
    // Where the pointer shows: the drawer item's top right, "stir" or "serve".
    std::string pointer() {
        Guide& g = kitchen().guide();
        Sprite* s = g.sprite();
        // Visibility and the STIR sequence are settled before any position is looked at, as
        // neither answer depends on where the pointer stands.
        if (!s->visible) return "hidden";
        if (s->sequenceName() == "STIR") return "stir";
        // The place nearest the pointer; an item at a screen edge has its pointer moved in a little.
        const double x = g.group()->x, y = g.group()->y;
        std::vector<std::pair<std::string, Point>> places;
        // The serve spot lies a fifth of the pan's width right of its middle, level with the top
        // of the pan picture. With a pan from x 100 to 300 that is 200 + 40 = 240.
        const Bounds zone = host.find("pan")->contentBounds();
        places.push_back({"serve",
                          {(zone.xMin + zone.xMax) / 2 + 0.2 * zone.width(),
                           host.find("pan_picture")->y - host.find("pan_picture")->height() / 2}});
        for (const char* id : {"oil", "spice", "chili", "egg", "rice", "water", "noodle", "leek", "kol",
                               "sawi", "soy", "baso", "ayam", "pete", "sosis", "lamb"}) {
            // This is a substring search in one string, so an id that is part of a listed word
            // would count as a basket too. Basket items are found under their own id, the others
            // under a prefixed one, such as "pic_oil".
            const bool basket =
                std::string("leek kol sawi baso ayam pete sosis lamb").find(id) != std::string::npos;
            const Bounds b = basket ? host.find(id)->contentBounds()
                                    : host.find(std::string("pic_") + id)->contentBounds();
            // y grows downwards, so yMin is the top edge.
            places.push_back({id, {b.xMax, b.yMin}});
        }
        std::string nearest = "elsewhere";
        // Also the cut-off: a place 40 or more away never matches, and with none closer the answer
        // is "elsewhere". With oil 35 away and spice 30 away, best drops to 35 and then 30, giving
        // "spice". On a tie the earlier place in the list stays.
        double best = 40;  // at most half the pointer's frame away
        for (const auto& [id, p] : places)
            if (const double d = std::hypot(x - p.x, y - p.y); d < best) {
                best = d;
                nearest = id;
            }
        return nearest;
    }
};

TEST_F(Tutorial, HintPointsAtTheNextActionOfTheOpenRecipe) {
    struct Case {
        const char* script;
        const char* card;  // base of the card in view, "" for none
        const char* side;  // its side dish
        const char* hint;
    };
    // Rows are independent, since the app is launched anew for each. Chili before spice still
    // leads back to spice, but a stir after spice alone moves on to egg. With the same wok
    // contents the card decides: after the egg, fried_rice wants rice and mie_tektek wants water.
    // A side dish on the card comes before the soy.
    for (const Case c : {
             Case{"", "", "", "oil"},
             Case{"oil", "", "", "stir"},
             Case{"oil ~1", "", "", "spice"},
             Case{"oil ~1 spice", "", "", "chili"},
             Case{"oil ~1 chili", "", "", "spice"},
             Case{"oil ~1 spice chili", "", "", "stir"},
             Case{"oil ~1 spice ~1", "", "", "egg"},
             Case{"oil ~1 spice ~1 egg", "", "", "stir"},
             Case{"oil ~1 spice ~1 egg ~2", "", "", "rice"},
             Case{"oil ~1 spice ~1 egg ~2", "fried_rice", "", "rice"},
             Case{"oil ~1 spice ~1 egg ~2", "mie_tektek", "", "water"},
             Case{"oil ~1 spice ~1 egg ~2 noodle water", "", "", "stir"},
             Case{"oil ~1 spice ~1 egg ~2 water noodle ~2", "", "", "sawi"},
             Case{"oil ~1 spice ~1 egg ~2 water noodle ~2 sawi", "", "", "leek"},
             Case{"oil ~1 spice ~1 egg ~2 water noodle ~2 sawi ~2", "", "", "soy"},
             Case{"oil ~1 spice ~1 egg ~2 rice ~2", "", "", "leek"},
             Case{"oil ~1 spice ~1 egg ~2 rice ~2 leek", "", "", "kol"},
             Case{"oil ~1 spice ~1 egg ~2 rice ~2 leek kol", "", "", "stir"},
             Case{"oil ~1 spice ~1 egg ~2 rice ~2 leek kol ~2", "fried_rice", "baso", "baso"},
             Case{"oil ~1 spice ~1 egg ~2 rice ~2 leek kol ~2", "fried_rice", "", "soy"},
             Case{"oil ~1 spice ~1 egg ~2 rice ~2 leek kol ~2", "", "", "soy"},
             Case{"oil ~1 spice ~1 egg ~2 rice ~2 leek kol ~2 baso", "", "", "stir"},
             Case{"oil ~1 spice ~1 egg ~2 rice ~2 leek kol ~2 baso ~2", "", "", "soy"},
             Case{"oil ~1 spice ~1 egg ~2 rice ~2 leek kol ~2 soy", "", "", "stir"},
             Case{"oil ~1 spice ~1 egg ~2 rice ~2 leek kol ~2 soy ~2", "", "", "serve"},
         }) {
        // All rows share the same checks, so the trace is what tells which row failed.
        SCOPED_TRACE(std::string(c.script) + " / " + c.card + " " + c.side);
        launch();
        app->gameData().updateIngredient("baso", 1);
        app->gameData().updateIngredient("sawi", 1);
        app->vars().stage = 3;
        app->vars().level = 1;
        app->vars().cook_hint = true;
        host.engine.scenes().gotoScene("Cooking");
        k = &kitchen();
        // Tests for a non-empty string. The row "fried_rice", "baso" gives an order with that id
        // and one entry in add; an empty card adds no order at all.
        if (*c.card) {
            OrderRecord o;
            o.id = c.card;
            if (*c.side) o.add = {c.side};
            k->addMiniOrder(o, 1, false);
        }
        k->newDish("default", false, "", false);
        host.advance(300);
        play(c.script);
        k->guide().free();
        // A failed ASSERT ends the whole test and skips the remaining rows, whereas a wrong
        // pointer below is an EXPECT and lets them run.
        ASSERT_TRUE(host.tap("hint"));
        host.advance(50);
        EXPECT_EQ(pointer(), c.hint);
    }
}

TEST_F(Tutorial, HintForgetsTheStirsOfTheDishBefore) {
    launch();
    app->vars().cook_hint = true;
    host.engine.scenes().gotoScene("Cooking");
    k = &kitchen();
    k->newDish("default", false, "", false);
    host.advance(300);
    play("oil ~1");
    // The dish before had its oil stirred once. If that stir were carried over, oil alone would
    // look like "oil ~1" and the hint would move on to spice instead of asking for a stir.
    k->newDish("default", false, "", false);
    host.advance(300);
    play("oil");
    k->guide().free();
    ASSERT_TRUE(host.tap("hint"));
    host.advance(50);
    EXPECT_EQ(pointer(), "stir");
}

TEST_F(Tutorial, HintAfterPlatingAndInTheFriedEggPhase) {
    launch();
    startFreeCook(*app);
    host.advance(400);
    k = &kitchen();
    app->vars().cook_hint = true;
    // The second argument is true here and false in the other tests; this dish goes on with oil
    // and an egg after it has been plated.
    k->newDish("default", true, "", false);
    host.advance(300);
    play("oil ~1 spice ~1 egg ~2 rice ~2 leek ~2 soy ~2");
    dishToPlate();
    ASSERT_TRUE(k->plated());
    struct Case {
        const char* script;
        const char* hint;
    };
    // Unlike the recipe table, these rows build on one another: the same dish runs through all of
    // them, so their order matters. By the last row the wok has had oil, one turn, an egg and two
    // turns.
    for (const Case c : {Case{"", "hidden"}, Case{"oil", "stir"}, Case{"~1", "egg"}, Case{"egg", "stir"},
                         Case{"~2", "serve"}}) {
        SCOPED_TRACE(std::string("after ") + c.script);
        play(c.script);
        k->guide().free();
        ASSERT_TRUE(host.tap("hint"));
        host.advance(50);
        EXPECT_EQ(pointer(), c.hint);
    }
}

TEST_F(Tutorial, FirstLevelWalksThroughStepsTwoToFour) {
    launch();
    guidedCook(GuideRecord{.show = true, .repeat = 1, .fried_egg = false, .base = "fried_rice", .dish = ""},
               1, 1);
    k = &kitchen();
    // Entered at 300 ms of the opening's 500.
    EXPECT_TRUE(k->overlayFlag());
    EXPECT_TRUE(app->vars().guide_active);
    EXPECT_EQ(overlays(), 0);
    // 300 + 190 = 490 ms, just short of the opening; the next 20 ms bring it to 510.
    host.advance(190);
    EXPECT_EQ(overlays(), 0);
    host.advance(20);
    ASSERT_EQ(overlays(), 1);
    EXPECT_EQ(calls("pause"), 1);
    Node* dim = host.find("tutorial_dim");
    EXPECT_NEAR(dim->alpha, 0.7, 1e-9);
    // The node's own alpha says nothing about what reaches the screen, so the draw list is checked
    // as well, along with the width the dimming covers.
    const DrawnItem* drawn = host.draw().find("tutorial_dim");
    ASSERT_NE(drawn, nullptr);
    EXPECT_NEAR(drawn->alpha, 0.7, 1e-6);
    EXPECT_NEAR(drawn->bounds.width(), host.engine.geometry().visibleWidth(), 1e-6);
    // The overlay takes the oil picture in as its own child while it is open and must give it back
    // on closing, which is checked after the drop.
    EXPECT_TRUE(host.find("pic_oil")->parent() == k->tutorialOverlay());
    // The back button is off; the hand is on top.
    ASSERT_TRUE(host.tap("custom_view"));
    host.advance(100);
    EXPECT_EQ(scene(), "Cooking");
    EXPECT_EQ(&k->tutorialOverlay()->child(k->tutorialOverlay()->numChildren() - 1),
              app->guideAnim().group());

    // Pressing on the oil closes it: the overlay passes the touch on.
    toWok("oil");
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(app->vars().guide_step, GuideStep::plateDish);
    EXPECT_FALSE(app->vars().guide_active);
    EXPECT_EQ(calls("resume"), 1);
    EXPECT_NE(host.find("pic_oil")->parent(), k->tutorialOverlay());
    EXPECT_TRUE(dish().ingredients.size() == 1);

    // The script stops at the soy without its stir, because the last stir is made by hand below to
    // catch the moment the dish is done.
    play("~1 spice chili ~1 egg ~2 rice ~2 leek kol ~1 soy");
    // The soy's stir, held: the dish is done at its second turn, on a move of the touch.
    const Point c = k->stirCentre();
    // A point on a circle of radius 40 round the stir centre, starting at the top and going
    // clockwise on screen: round(0) is 40 above the centre, round(0.25) is 40 to its right.
    auto round = [&](double turns) {
        return Point{c.x + 40 * std::sin(turns * 2 * M_PI), c.y - 40 * std::cos(turns * 2 * M_PI)};
    };
    host.touch(TouchPhase::Began, round(0));
    double doneAt = -1;
    // 24 moves make one turn, so i = 48 completes the second and 49 leaves one move to spare. The
    // loop stops at the first frame that finds the dish done; doneAt stays -1 if none does.
    for (int i = 1; i <= 49 && doneAt < 0; ++i) {
        host.engine.input().pushTouch(TouchPhase::Moved, round(i / 24.0).x, round(i / 24.0).y);
        host.frame(25);
        if (k->dishDone()) doneAt = host.engine.now();
    }
    ASSERT_GE(doneAt, 0);
    // The finished dish: paused at once, the overlay 500 ms after the move that finished it.
    EXPECT_EQ(calls("pause"), 2);
    EXPECT_TRUE(k->timerPaused());
    ASSERT_TRUE(host.advanceUntil([&] { return overlays() == 1; }, 600));
    EXPECT_NEAR(host.engine.now() - doneAt, 500, 1e-6);
    EXPECT_EQ(host.find("plate_picture")->parent(), k->tutorialOverlay());
    // The stirring touch has been down since it began; it is lifted before the dish is dragged.
    host.touch(TouchPhase::Ended, {k->stirCentre().x, k->stirCentre().y - 40});
    host.advance(100);
    dishToPlate();
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(app->vars().guide_step, GuideStep::garnish);
    EXPECT_EQ(calls("resume"), 2);

    // The pickle alone leaves the step at garnish; it is the cracker that moves it on to serve.
    toPlate("pickle");
    EXPECT_EQ(app->vars().guide_step, GuideStep::garnish);
    host.drag(centreOf("cracker"), centreOfNode(host.find("plate_picture")));
    ASSERT_TRUE(host.advanceUntil([&] { return dish().cracker; }, 400));
    EXPECT_EQ(overlays(), 0);
    // Brackets the delay after the cracker lands: no overlay at 90 ms, one at 110 ms.
    host.advance(90);
    EXPECT_EQ(overlays(), 0);
    host.advance(20);
    EXPECT_EQ(overlays(), 1);
    EXPECT_EQ(app->vars().guide_step, GuideStep::serve);
    EXPECT_EQ(calls("pause"), 3);
    ASSERT_TRUE(host.tap("custom_view"));
    host.advance(100);
    EXPECT_EQ(scene(), "Game");
    EXPECT_EQ(overlays(), 0);
    // Leaving closes the overlay and resumes the level but does not complete the step.
    EXPECT_EQ(app->vars().guide_step, GuideStep::serve);
    EXPECT_EQ(calls("resume"), 3);
}

TEST_F(Tutorial, AnOpeningDueAfterLeavingDoesNothing) {
    cookToStepThree();
    // The overlay of step 3 would open 500 ms after the dish was done.
    ASSERT_TRUE(host.tap("custom_view"));
    // Runs well past the 500 ms, so an opening still pending would have fired by now.
    host.advance(1000);
    EXPECT_EQ(scene(), "Game");
    EXPECT_EQ(overlays(), 0);
    EXPECT_FALSE(k->overlayFlag());
    EXPECT_FALSE(app->vars().guide_active);
    EXPECT_EQ(calls("pause"), calls("resume"));
    EXPECT_FALSE(k->timerPaused());
}

TEST_F(Tutorial, ADishPlatedBeforeItsOverlayOpensEndsStepThree) {
    cookToStepThree();
    // Within the 500 ms before the overlay: the drag takes 160 ms, the settle 400 ms.
    host.drag(centreOfNode(k->wok().group()), centreOfNode(host.find("plate_picture")), 8, 160);
    ASSERT_TRUE(k->plated());
    host.advance(1000);
    EXPECT_EQ(overlays(), 0);
    EXPECT_FALSE(k->overlayFlag());
    EXPECT_FALSE(app->vars().guide_active);
    // Plating is what ends the step, even though its overlay was never seen.
    EXPECT_EQ(app->vars().guide_step, GuideStep::garnish);
    EXPECT_EQ(calls("pause"), calls("resume"));
}

TEST_F(Tutorial, HintStepShowsOnceAndLeavingClosesIt) {
    launch();
    app->vars().guide_step = GuideStep::hint;
    guidedCook(GuideRecord{}, 1, 2);  // level 2 cooks unguided, with the hint
    k = &kitchen();
    ASSERT_TRUE(app->vars().cook_hint);
    ASSERT_TRUE(host.find("hint")->visible);
    ASSERT_EQ(overlays(), 1);
    EXPECT_EQ(host.find("hint")->parent(), k->tutorialOverlay());
    EXPECT_EQ(calls("pause"), 1);
    toWok("oil");  // the overlay lets the drawer work; the burn timer starts
    ASSERT_TRUE(host.tap("custom_view"));
    host.advance(100);
    EXPECT_EQ(scene(), "Game");
    EXPECT_EQ(overlays(), 0);
    // Leaving does not use the hint step up, which is why the overlay is back on the next entry.
    // Tapping the hint sets the step to none.
    EXPECT_EQ(app->vars().guide_step, GuideStep::hint);
    EXPECT_FALSE(k->timerPaused());
    EXPECT_EQ(calls("resume"), 1);
    restaurant().enterKitchen(false);
    host.advance(100);
    EXPECT_EQ(overlays(), 1);
    EXPECT_TRUE(k->timerPaused());
    ASSERT_TRUE(host.tap("hint"));
    host.advance(100);
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(app->vars().guide_step, GuideStep::none);
    EXPECT_FALSE(k->timerPaused());
    EXPECT_EQ(calls("pause"), calls("resume"));
}

TEST_F(Tutorial, TheDishDraggedPastTheHintStepResumesTheLevel) {
    launch();
    app->vars().guide_step = GuideStep::hint;
    guidedCook(GuideRecord{}, 1, 2);
    k = &kitchen();
    ASSERT_EQ(overlays(), 1);
    ASSERT_EQ(calls("pause"), 1);
    // The whole recipe is cooked without tapping the hint first, so the overlay must let drops and
    // stirs through.
    play("oil ~1 spice chili ~1 egg ~2 rice ~2 leek kol ~2 soy ~2");
    ASSERT_TRUE(k->dishDone());
    // The hint is never tapped: the press on the dish closes the overlay.
    dishToPlate();
    ASSERT_TRUE(k->plated());
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(calls("pause"), calls("resume"));
    ASSERT_TRUE(host.tap("custom_view"));
    host.advance(100);
    EXPECT_EQ(scene(), "Game");
    // The level was already resumed when the overlay closed, so leaving must not log a second
    // resume.
    EXPECT_EQ(calls("pause"), calls("resume"));
    EXPECT_EQ(app->vars().guide_step, GuideStep::hint);
}

TEST_F(Tutorial, HintStepByMode) {
    struct Case {
        bool freecook, challenge;
        int kitchenOverlays, unloadedOverlays;
    };
    // Free cooking expects no overlay with the kitchen loaded and one when unloaded() is true; a
    // challenge expects none either way. A run checks the one column that unloaded() selects.
    for (const Case c : {Case{true, false, 0, 1}, Case{false, true, 0, 0}}) {
        launch();
        app->vars().is_freecook = c.freecook;
        app->vars().is_challenge = c.challenge;
        app->vars().guide_step = GuideStep::hint;
        app->vars().level = 2;
        app->vars().cook_hint = true;
        host.engine.scenes().gotoScene("Cooking");
        host.advance(50);
        kitchen().changeView(false);
        host.advance(600);
        EXPECT_EQ(overlays(), unloaded() ? c.unloadedOverlays : c.kitchenOverlays);
    }
}

}  // namespace

// A press on the dish closes the overlay; a dish dropped short of the plate burns on.
TEST_F(Tutorial, ADishDroppedShortOfThePlateAfterAnOverlayBurnsOn) {
    // The numbers just pick the branch: 3 brings up the overlay of the finished dish, 6 the hint
    // overlay.
    for (int step : {3, 6}) {
        SCOPED_TRACE(step);
        if (step == 3) {
            cookToStepThree();
            // Longer than the 500 ms delay, so the overlay is open before the drag.
            host.advance(600);
        } else {
            launch();
            app->vars().guide_step = GuideStep::hint;
            guidedCook(GuideRecord{}, 1, 2);
            k = &kitchen();
            play("oil ~1 spice chili ~1 egg ~2 rice ~2 leek kol ~2 soy ~2");
            ASSERT_TRUE(k->dishDone());
            // Back in the kitchen the overlay opens again over the burning dish.
            ASSERT_TRUE(host.tap("custom_view"));
            host.advance(100);
            restaurant().enterKitchen(false);
            host.advance(100);
        }
        ASSERT_EQ(overlays(), 1);
        ASSERT_TRUE(k->timerPaused());
        const Point wok = centreOfNode(k->wok().group());
        // Straight up by 150, which ends short of the plate.
        host.drag(wok, {wok.x, wok.y - 150}, 8, 160);
        host.advance(300);
        EXPECT_FALSE(k->plated());
        EXPECT_EQ(overlays(), 0);
        // Closing the first overlay moves the step on to garnish although the dish was not plated;
        // the hint step stays, as the hint was not tapped.
        EXPECT_EQ(app->vars().guide_step, step == 3 ? GuideStep::garnish : GuideStep::hint);
        EXPECT_FALSE(k->timerPaused());
        EXPECT_EQ(calls("pause"), calls("resume"));
    }
}
