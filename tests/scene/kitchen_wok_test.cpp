/*
 * Cooks whole dishes in the wok on a test host and checks what the wok publishes in SharedVars and
 * which kitchen hooks it calls. A test builds its wok, adds ingredients by id and compares two
 * views of the dish: the items still lying in the wok, and the dish record, which keeps the ids
 * that a base such as rice has replaced. The drag tests use PlateDrag, where done() has to arm the
 * stack with a plate before a press can pick it up. Glides and pulses are stepped by advancing the
 * host's clock, so states half-way through can be checked too.
 */
#include <gtest/gtest.h>

#include "kitchen_wok_fixture.h"

using namespace wok;
using namespace wok::kitchen_test;
using Ids = std::vector<std::string>;

TEST(KitchenWok, FriedRiceByItsRecipe) {
    Wok w;
    w.add({"oil", "spice", "chili", "egg", "rice"});
    // Adding the base clears the four items before it out of the wok, so only rice is left, while
    // the record keeps the five ids in the order they were added.
    EXPECT_EQ(w.wok.itemIds(), Ids{"rice"});
    EXPECT_EQ(w.vars.dishRecord.ingredients, (Ids{"oil", "spice", "chili", "egg", "rice"}));
    EXPECT_EQ(w.vars.dishRecord.base_order, "fried_rice");
    EXPECT_EQ(w.hooks.count("disable"), 1);
    EXPECT_EQ(w.vars.dishRecord.n_egg, 1);
    EXPECT_EQ(w.vars.dishRecord.n_chili, 1);
    // Chili and egg have been counted by now, yet the flag is still false; baso in the next add
    // turns it on.
    EXPECT_FALSE(w.vars.dishRecord.use_dish);
    w.add({"leek", "kol", "baso", "soy"});
    EXPECT_EQ(w.wok.itemIds(), (Ids{"rice", "leek", "kol", "baso", "soy"}));
    EXPECT_EQ(w.vars.dishRecord.ingredients,
              (Ids{"oil", "spice", "chili", "egg", "rice", "leek", "kol", "baso", "soy"}));
    EXPECT_TRUE(w.vars.dishRecord.use_dish);
    EXPECT_EQ(w.wok.getCurrIng(), "soy");
    // the removed items' groups left the wok's group
    EXPECT_EQ(w.group->numChildren(), 5u);
    // a new dish publishes an empty list and forgets the counts; the base id stays
    w.wok.init();
    // These checks follow init(), which empties the record's list, the current ingredient, the
    // counts and the group's children but leaves baseId() alone. The fried egg's drag scale relies
    // on a base outliving its dish.
    EXPECT_TRUE(w.vars.dishRecord.ingredients.empty());
    EXPECT_FALSE(w.wok.getCurrIng());
    EXPECT_TRUE(w.wok.nPlaced.empty());
    EXPECT_EQ(w.group->numChildren(), 0u);
    EXPECT_EQ(w.wok.baseId(), "fried_rice");
}

TEST(KitchenWok, NoodlesLeaveWaterAndOilOut) {
    Wok w;
    // Noodle takes oil, spice, egg and water out of the wok just as rice does for its dish; sawi
    // comes after the base and therefore stays as an item.
    w.add({"oil", "spice", "egg", "water", "noodle", "sawi"});
    EXPECT_EQ(w.wok.itemIds(), (Ids{"noodle", "sawi"}));
    EXPECT_EQ(w.vars.dishRecord.base_order, "mie_tektek");
    EXPECT_EQ(w.vars.dishRecord.n_chili, 0);
}

TEST(KitchenWok, EggsAndChiliCountToTwo) {
    Wok w;
    w.add({"oil", "egg", "egg"});
    EXPECT_EQ(w.vars.dishRecord.n_egg, 2);
    EXPECT_EQ(w.wok.nPlaced["egg"], 2);
    // The third egg and the third chili are past the limit: the counts stay at 2, but the items
    // are still added, which is why the list below holds three of each.
    w.add({"egg", "chili", "chili", "chili"});
    EXPECT_EQ(w.vars.dishRecord.n_egg, 2);
    EXPECT_EQ(w.wok.nPlaced["egg"], 2);
    EXPECT_EQ(w.vars.dishRecord.n_chili, 2);
    EXPECT_EQ(w.wok.itemIds(), (Ids{"oil", "egg", "egg", "egg", "chili", "chili", "chili"}));
    w.add({"rice"});
    EXPECT_EQ(w.wok.itemIds(), Ids{"rice"});
}

TEST(KitchenWok, FriedEggAfterATwoEggDishKeepsThePlatedRecord) {
    Wok w;
    w.add({"oil", "spice", "chili", "egg", "egg", "rice", "leek", "kol", "soy"});
    // A copy, not a reference, so that the later adds cannot change the values they are compared
    // with.
    const DishRecord plated = w.vars.dishRecord;
    w.wok.reset();  // the dish reached the plate
    // With this flag set the next egg is cooked as a separate fried egg: ids() names it
    // "fried_egg" while its item keeps the id "egg". The record has to stay as plated, so n_egg
    // remains 2 although nPlaced has started again and holds 1.
    w.vars.dishRecord.is_egg_fried = true;
    w.add({"oil", "egg"});
    EXPECT_EQ(w.wok.ids(), (Ids{"oil", "fried_egg"}));
    EXPECT_EQ(w.wok.getCurrIng(), "fried_egg");
    EXPECT_EQ(w.wok.nPlaced["egg"], 1);
    EXPECT_EQ(w.vars.dishRecord.ingredients, plated.ingredients);
    EXPECT_EQ(w.vars.dishRecord.n_egg, 2);
    EXPECT_EQ(w.vars.dishRecord.n_chili, 1);
    EXPECT_EQ(w.vars.dishRecord.use_dish, plated.use_dish);
    EXPECT_EQ(w.vars.dishRecord.base_order, "fried_rice");
    // the fried egg shows the fried frames
    EXPECT_TRUE(Wok::layer(w.item("egg"), "anim_4"));
    // Taking the oil out removes its item only; ids() goes on listing what was added, oil
    // included.
    w.wok.removeSomeItems("oil");
    EXPECT_EQ(w.wok.itemIds(), Ids{"egg"});
    EXPECT_EQ(w.wok.ids(), (Ids{"oil", "fried_egg"}));
}

TEST(KitchenWok, StirringWithTheSameValueStepsOnce) {
    Wok w;
    w.add({"baso"});
    Sprite* burnt = Wok::layer(w.item("baso"), "anim_3");
    ASSERT_TRUE(burnt);
    // The first 0.3 differs from the starting value and steps once; the second equals the value
    // before it and is ignored. One step shows frame 1.
    w.wok.stirring(0.3);
    w.wok.stirring(0.3);
    EXPECT_EQ(burnt->frame(), 1);
    w.wok.stirring(0.4);
    EXPECT_EQ(burnt->frame(), 2);
    // A value is compared with the one just before it, not with older ones. The last was 0.4, so
    // 0.3, 0.4 and 0.3 are three changes and take the frame from 2 to 5.
    for (double v : {0.3, 0.4, 0.3}) w.wok.stirring(v);
    EXPECT_EQ(burnt->frame(), 5);
}

TEST(KitchenWok, SideDishGlidesAreOnlyForTheListedIds) {
    Wok w;
    w.add({"leek", "oil"});
    Group* oil = w.item("oil")->group();
    Group* leek = w.item("leek")->group();
    // Oil starts at an offset drawn from a range, so the test checks the limits and not one
    // position. Leek has no glide and lies at 0,0 from the start.
    EXPECT_GE(oil->x, -10);
    EXPECT_LE(oil->x, 10);
    EXPECT_GE(oil->y, -5);
    EXPECT_LE(oil->y, 0);
    EXPECT_EQ(leek->x, 0);
    EXPECT_EQ(leek->y, 0);
    // oil and water go to the back of the stack
    EXPECT_EQ(w.group->indexOf(*oil), 0);
    // Water added after oil goes behind it, so the newest of the two has index 0.
    w.add({"water"});
    EXPECT_EQ(w.group->indexOf(*w.item("water")->group()), 0);
    // Two seconds are enough for the glide to end; the oil then rests at the group's origin.
    w.host.advance(2000);
    EXPECT_NEAR(oil->x, 0, 1e-9);
    EXPECT_NEAR(oil->y, 0, 1e-9);
}

TEST(KitchenWok, SideDishesSetUseDish) {
    const struct {
        const char* id;
        bool useDish;
    } cases[] = {{"sosis", true}, {"baso", true}, {"ayam", true},  {"lamb", true}, {"pete", true},
                 {"leek", false}, {"kol", false}, {"sawi", false}, {"soy", false}, {"egg", false}};
    for (const auto& c : cases) {
        // A new wok for each id keeps a use_dish set by one case from leaking into the next.
        Wok w;
        w.add({"oil", "rice", c.id});
        EXPECT_EQ(w.vars.dishRecord.use_dish, c.useDish) << c.id;
    }
}

TEST(KitchenWok, TheLastStirValueStartsAtMinusOneAndOutlivesADish) {
    // A stir step shows the counter's frame, then moves the counter on.
    Wok w;
    w.add({"baso"});
    w.wok.stirring(-1);  // the value passed last at load: no step
    w.wok.stirring(0.5);
    // Only 0.5 has stepped, so the first frame shows. Had -1 counted as a change, this would be
    // the second step and frame 2.
    EXPECT_EQ(Wok::layer(w.item("baso"), "anim_1")->frame(), 1);
    w.wok.init();
    w.add({"baso"});
    w.wok.stirring(0.5);  // the value passed before the new dish: no step
    // The new baso has its own counter, so this first real step shows frame 1 again. If init() had
    // reset the remembered value, the repeated 0.5 would have stepped as well and the frame would
    // be 2.
    w.wok.stirring(0.6);
    EXPECT_EQ(Wok::layer(w.item("baso"), "anim_1")->frame(), 1);
}

namespace {

// Adds a plate and finger helpers to the wok fixture. The helpers read the stack's bounds at the
// moment of the call, because a press scales the stack and a move shifts it.
struct PlateDrag : Wok {
    Rect* plate = nullptr;
    PlateDrag() {
        plate = &host.engine.stage().add<Rect>(80, 40);
        plate->x = 480;
        plate->y = 250;
    }
    // The middle of the stack as it lies now, so a press lands on it even half-way through a glide
    // home.
    Point grip() {
        Bounds b = group->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    void press() { host.touch(TouchPhase::Began, grip()); }
    void moveTo(Point p) { host.touch(TouchPhase::Moved, p); }
    // Lifts the finger at the stack's present middle, not at the point last given to moveTo().
    void release() { host.touch(TouchPhase::Ended, grip()); }
    // Puts the plate so that its left edge lies `gap` units right of the stack's right edge.
    void placePlate(double gap) {
        // The plate's x is its middle, hence the half width: with a width of 80 and a gap of 0.5
        // it goes 40.5 units right of the stack's edge. Call this after the press and the moves,
        // since both change the bounds.
        Bounds b = group->contentBounds();
        plate->x = b.xMax + gap + plate->width() / 2;
        plate->y = (b.yMin + b.yMax) / 2;
    }
};

}  // namespace

TEST(KitchenWok, PlateDropHitsAsSoonAsTheBoundsTouch) {
    PlateDrag d;
    d.add({"oil", "spice", "egg", "rice", "soy"});
    d.wok.done(*d.plate);
    EXPECT_TRUE(d.wok.enabled());
    d.press();
    // A rice dish shrinks to 0.7 while it is held; a noodle dish shrinks to 0.8.
    EXPECT_DOUBLE_EQ(d.group->xScale, 0.7);
    EXPECT_EQ(d.host.engine.input().focus(), d.group);
    d.moveTo({400, 200});
    // A gap of 0 makes the two edges meet without overlapping, the closest case that still has to
    // count as a hit.
    d.placePlate(0);
    d.hooks.calls.clear();
    d.release();
    EXPECT_EQ(d.hooks.calls, (Ids{"hideGuide3", "serving", "resetZOrder"}));
    // A hit takes effect within the release itself: with no time advanced, the drag is off, the
    // items are gone and the group is back at its home and full size.
    EXPECT_FALSE(d.wok.enabled());
    EXPECT_TRUE(d.wok.items().empty());
    EXPECT_DOUBLE_EQ(d.group->xScale, 1);
    EXPECT_DOUBLE_EQ(d.group->x, 284);
    // the recorded dish stays for the restaurant
    EXPECT_EQ(d.vars.dishRecord.ingredients.size(), 5u);
}

TEST(KitchenWok, PlateDropThatMissesReturnsIn100msAtScale1) {
    PlateDrag d;
    d.add({"oil", "water", "noodle", "soy"});
    d.wok.done(*d.plate);
    d.press();
    EXPECT_DOUBLE_EQ(d.group->xScale, 0.8);
    EXPECT_EQ(d.hooks.calls.back(), "setNextGuide");
    d.moveTo({400, 200});
    const double movedX = d.group->x;
    EXPECT_NE(movedX, 284);
    // Half a unit of air between the edges is already a miss.
    d.placePlate(0.5);
    d.hooks.calls.clear();
    d.release();
    // The scale returns at once, but the stack still has to glide home, so resetZOrder is not
    // among these calls; it follows when the glide ends.
    EXPECT_EQ(d.hooks.calls, (Ids{"hideGuide3", "currStep"}));
    EXPECT_DOUBLE_EQ(d.group->xScale, 1);
    EXPECT_TRUE(d.wok.enabled());
    // At 50 ms the stack is still on its way; the next 60 ms bring the total to 110, just past the
    // 100 ms glide.
    d.host.advance(50);
    EXPECT_NE(d.group->x, 284);
    d.host.advance(60);
    EXPECT_DOUBLE_EQ(d.group->x, 284);
    EXPECT_DOUBLE_EQ(d.group->y, 250);
    EXPECT_EQ(d.hooks.calls.back(), "resetZOrder");
    EXPECT_EQ(d.wok.items().size(), 2u);
    // it can be dragged again
    d.press();
    EXPECT_EQ(d.host.engine.input().focus(), d.group);
}

TEST(KitchenWok, FriedEggDragScaleFollowsTheDishBefore) {
    for (const char* base : {"rice", "noodle"}) {
        PlateDrag d;
        d.add({"oil", base, "soy"});
        // Ends the first dish, leaving only its base to tell the two runs apart; the egg that
        // follows is the same in both.
        d.wok.reset();
        d.vars.dishRecord.is_egg_fried = true;
        d.add({"oil", "egg"});
        d.wok.removeSomeItems("oil");
        d.wok.done(*d.plate);
        d.press();
        EXPECT_DOUBLE_EQ(d.group->xScale, std::string(base) == "rice" ? 0.7 : 0.8) << base;
    }
}

TEST(KitchenWok, PlateDragBeforeDoneOrWithTheTutorialUp) {
    PlateDrag d;
    d.add({"oil", "rice"});
    auto& below = d.host.engine.stage().add<Rect>(1136, 640);
    // Fills the 1136 by 640 stage behind the wok and counts the touches that the stack lets
    // through.
    below.x = 568;
    below.y = 320;
    below.toBack();
    int reached = 0;
    below.onTouch = [&](Node&, const TouchEvent&) {
        ++reached;
        return true;
    };
    // not armed: the touch passes through
    d.press();
    d.release();
    EXPECT_TRUE(d.hooks.calls == Ids{"disable"});
    // Both the Began and the Ended reached the rectangle, so a stack that is not armed takes
    // neither.
    EXPECT_EQ(reached, 2);
    d.wok.done(*d.plate);
    d.vars.guide_active = true;
    // a touch that began off the stack (the stir that finished it) crosses it: no closing
    d.hooks.calls.clear();
    // Starts 200 units away from the stack's middle and is then moved across it. Only a touch that
    // begins on the stack may pick it up.
    d.host.touch(TouchPhase::Began, {d.grip().x, d.grip().y + 200});
    d.moveTo(d.grip());
    d.release();
    EXPECT_TRUE(d.hooks.calls.empty());
    // Puts one known entry first, so the press's own calls stand at index 1 and 2.
    d.hooks.calls = {"disable"};
    d.press();
    EXPECT_EQ(d.hooks.calls[1], "showGuide(0,false)");
    EXPECT_EQ(d.hooks.calls[2], "setNextGuide");
    // init disarms the drag in the middle of a touch: nothing more is reported
    d.wok.init();
    // Cleared after init(), so that anything reported by the rest of the broken-off touch would
    // show up.
    d.hooks.calls.clear();
    d.moveTo({300, 100});
    d.release();
    EXPECT_TRUE(d.hooks.calls.empty());
}

TEST(KitchenWok, PickingTheDishUpPausesThePulsesAndRestsTheRiceAMissStopsThem) {
    PlateDrag d;
    d.add({"oil", "rice", "baso"});
    d.host.advance(2100);  // both pulses run
    // Sends 0, 1 and 2, three different values, so the rice's counter has moved on three steps
    // before the dish is picked up.
    d.stirSignals(3);
    d.wok.unstir();
    d.host.advance(1250);
    ing::Ingredient* rice = d.item("rice");
    Sprite* basoBurnt = Wok::layer(d.item("baso"), "anim_3");
    ASSERT_TRUE(basoBurnt->visible);
    d.wok.done(*d.plate);
    d.press();
    for (const char* seq : {"anim_1", "anim_2", "anim_3"})
        EXPECT_EQ(Wok::layer(rice, seq)->frame(), 1) << seq;
    // The alpha at the moment of the press; 300 ms later it has to be the same, and after the miss
    // it has to change again.
    const double held = basoBurnt->alpha;
    d.host.advance(300);
    EXPECT_DOUBLE_EQ(basoBurnt->alpha, held) << "every pulse is paused while the dish is held";
    d.placePlate(40);
    d.release();  // a miss: every item stops, so the pulses go on
    d.host.advance(300);
    EXPECT_NE(basoBurnt->alpha, held);
    // The helper carries on with 3, which differs from the last value 2 and therefore counts as a
    // step.
    d.stirSignals(1);
    EXPECT_EQ(Wok::layer(rice, "anim_1")->frame(), 1) << "the rice's counter started again";
}

TEST(KitchenWok, ARegrabDuringTheReturnGlideStaysWithTheFingerAndAMissGoesHome) {
    PlateDrag d;
    d.add({"oil", "rice", "soy"});
    d.wok.done(*d.plate);
    d.press();
    d.moveTo({420, 180});
    d.placePlate(40);
    d.release();         // a miss: the stack glides home in 100 ms
    d.host.advance(50);  // half-way back
    d.press();           // grabbed again
    d.moveTo({360, 140});
    const Point held{d.group->x, d.group->y};
    // The first glide had 50 ms left, so 100 ms would show it if it were still pulling at the
    // stack.
    d.host.advance(100);
    EXPECT_DOUBLE_EQ(d.group->x, held.x) << "the glide ended with the new press";
    EXPECT_DOUBLE_EQ(d.group->y, held.y);
    d.placePlate(40);
    d.release();
    d.host.advance(110);
    // Home is the place given to create(), not the spot where the stack was grabbed the second
    // time.
    EXPECT_DOUBLE_EQ(d.group->x, 284) << "a miss returns the stack to its home";
    EXPECT_DOUBLE_EQ(d.group->y, 250);
}

// A sheet that cannot be read draws nothing and says so, once per sheet.
TEST(KitchenWok, AnUnreadableSheetIsReportedAndTheDishStillCooks) {
    TestHost host;  // no resources
    SharedVars vars;
    kitchen_test::RecordingHooks hooks;
    Random random{7};
    Ingredients wok{host.engine, vars, hooks, random};
    wok.create(host.engine.stage(), 284, 250);
    wok.init();
    std::vector<std::string> heard;
    host.engine.setProblemLog([&](const std::string& p) { heard.push_back(p); });
    // Oil goes in twice: the dish record lists both, but its sheet is reported once. Rice has
    // three sheets, which makes four reports in total.
    wok.add("oil");
    wok.add("oil");
    wok.add("rice");
    EXPECT_EQ(vars.dishRecord.ingredients, (std::vector<std::string>{"oil", "oil", "rice"}));
    EXPECT_EQ(heard,
              (std::vector<std::string>{"ani/ing/oil.json: missing", "ani/ing/rice_1.json: missing",
                                        "ani/ing/rice_2.json: missing", "ani/ing/rice_3.json: missing"}));
    // The engine's own list has no more entries than the log heard, so nothing was reported before
    // the log was set.
    EXPECT_EQ(host.engine.problems().size(), heard.size());
    // The fixture's host reads the real resources, and there a full fried rice has to cook without
    // one report.
    Wok shipped;
    shipped.add({"oil", "spice", "chili", "egg", "rice", "leek", "kol", "soy"});
    EXPECT_TRUE(shipped.host.engine.problems().empty());
}
