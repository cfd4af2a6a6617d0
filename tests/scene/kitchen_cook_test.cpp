#include <algorithm>

#include <gtest/gtest.h>

#include "kitchen/CookingStep.h"
#include "kitchen/Gesture.h"
#include "kitchen/StirCounter.h"
#include "kitchen_wok_fixture.h"

using namespace wok;
using namespace wok::kitchen_test;

namespace {

// The wok, the recogniser on an invisible stir circle and the ring, wired the
// way the kitchen wires them: every move outside the dead zone steps the items
// with `diff`, and during a stir step again with `angle`; the ring shows the
// share of the step's turns; the end of the touch stops the items.
struct Stove : Wok {
    Gesture gesture{host.engine.input(), host.engine.tweens()};
    StirCounter ring;
    CookingStep recipe;
    Circle* pad = nullptr;
    Point centre{284, 200};
    double needed = 0;  // turns of the stir step under way, 0 outside one
    int lastWhole = 0;
    int completes = 0;
    double maxPercent = 0;

    Stove() {
        pad = &host.engine.stage().add<Circle>(150.0, Color{1, 1, 1, 0});
        pad->x = centre.x;
        pad->y = centre.y;
        pad->yScale = 0.8;
        pad->hitTestable = true;
        pad->name = "stir";
        ring.create(host.engine, host.engine.stage());
        GestureParams p;
        p.object = pad;
        p.x = centre.x;
        p.y = centre.y;
        p.onswipe = [this](int whole, double turns) {
            wok.stirring(gesture.diff);
            if (needed > 0) {
                wok.stirring(gesture.angle);
                const double percent = std::min(100.0, turns / needed * 100);
                maxPercent = std::max(maxPercent, percent);
                ring.start(percent);
            }
            lastWhole = whole;
        };
        p.oncomplete = [this](int whole) {
            ++completes;
            lastWhole = whole;
            wok.unstir();
            ring.reset();
        };
        gesture.init(p);
        gesture.directionSet = 1;
        gesture.rotate();
    }
};

}  // namespace

TEST(KitchenCook, FriedRiceWithASideDishFromOilToSoy) {
    Stove s;
    s.recipe.friedRice("baso");
    int stirs = 0;
    while (auto step = s.recipe.nextStep()) {
        if (step->isObject()) {
            s.wok.add(step->value);
            s.host.advance(300);
            continue;
        }
        ++stirs;
        s.needed = step->turns;
        s.maxPercent = 0;
        s.gesture.directionSet = step->direct;
        s.gesture.rotate();
        const int before = s.completes;
        s.host.stir(s.centre, 90, s.needed + 0.1);
        EXPECT_EQ(s.completes, before + 1);
        EXPECT_GE(s.lastWhole, int(s.needed)) << "stir " << stirs;
        EXPECT_DOUBLE_EQ(s.maxPercent, 100);
        EXPECT_FALSE(s.ring.group()->visible);  // reset at the end of the touch
        s.needed = 0;
        s.host.advance(300);
    }
    EXPECT_EQ(stirs, 7);
    EXPECT_EQ(s.vars.dishRecord.ingredients, (std::vector<std::string>{"oil", "spice", "chili", "egg", "rice",
                                                                       "leek", "kol", "baso", "soy"}));
    EXPECT_EQ(s.wok.itemIds(), (std::vector<std::string>{"rice", "leek", "kol", "baso", "soy"}));
    EXPECT_EQ(s.vars.dishRecord.base_order, "fried_rice");
    EXPECT_TRUE(s.vars.dishRecord.use_dish);
    EXPECT_EQ(s.hooks.count("disable"), 1);

    // the last stir let the soy fade and the rice brown; the toppings are cooked
    s.host.advance(2500);
    auto* rice = s.item("rice");
    EXPECT_NEAR(Wok::layer(rice, "anim_2")->alpha, 1, 1e-9);
    EXPECT_FALSE(Wok::layer(rice, "anim_1")->visible);
    EXPECT_EQ(s.item("soy")->group()->numChildren(), 0u);
    EXPECT_FALSE(Wok::layer(s.item("baso"), "anim_1"));
    EXPECT_TRUE(s.wok.getCurrIng() == std::string("soy"));

    // done: the stack goes onto the plate
    auto& plate = s.host.engine.stage().add<Rect>(144, 72);
    plate.x = 480;
    plate.y = 260;
    s.gesture.free();
    s.wok.done(plate);
    const Bounds b = s.group->contentBounds();
    s.host.drag({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2}, {480, 250});
    EXPECT_EQ(s.hooks.count("serving"), 1);
    EXPECT_TRUE(s.wok.items().empty());
}

TEST(KitchenCook, AStirTouchThatLeavesTheCircleStillEnds) {
    Stove s;
    s.wok.add("oil");
    s.needed = 1;
    // circles far outside the stir circle after the press on it
    s.host.engine.input().pushTouch(TouchPhase::Began, s.centre.x, s.centre.y - 90);
    s.host.frame();
    s.host.stir(s.centre, 220, 0.5, 600, false);
    EXPECT_GT(s.maxPercent, 0);
    s.host.touch(TouchPhase::Ended, {s.centre.x, s.centre.y + 220});
    EXPECT_EQ(s.completes, 1);
    // and the dish being finished mid-touch ends it too
    s.host.engine.input().pushTouch(TouchPhase::Began, s.centre.x, s.centre.y - 90);
    s.host.frame();
    s.host.stir(s.centre, 90, 0.3, 600, false);
    s.gesture.free();
    EXPECT_EQ(s.completes, 2);
    s.host.touch(TouchPhase::Ended, {s.centre.x, s.centre.y - 90});
    EXPECT_EQ(s.completes, 2);
}
