#include <gtest/gtest.h>

#include "app/kitchen_app_fixture.h"
#include "platform/sprite/SpriteSheet.h"

using namespace wok;
using namespace wok::kitchen_test;

namespace {

struct Screen {
    const char* name;
    int w, h;
    double s;       // the kitchen scale
    double radius;  // the stir circle's, in units
    double cards;   // the order cards' scale
};

// From 16:9 on the scale holds the 480 x 360 canvas at the screen's height; below it the layout's
// 638 units fit the width, and the order cards shrink with the kitchen.
constexpr Screen kScreens[] = {
    {"4:3", 1024, 768, 0.75235, 101.116, 0.84639},   {"3:2", 1080, 720, 0.75235, 101.116, 0.84639},
    {"16:10", 1152, 720, 0.80251, 107.857, 0.90282}, {"16:9", 1136, 640, 0.88889, 119.467, 1},
    {"19.5:9", 2340, 1080, 0.88977, 119.585, 1},  // 694 x 320.3 units
    {"21:9", 2520, 1080, 0.88928, 119.519, 1},    // 747 x 320.1
};

TEST(KitchenLayout, EveryTouchAreaOnScreenApartAndReachableWhileStirring) {
    for (const Screen& sc : kScreens) {
        SCOPED_TRACE(sc.name);
        KitchenRun r(sc.w, sc.h);
        r.launch();
        r.guidedCook(GuideRecord{}, 2, 1);  // an open-recipe level: hint and restart show
        Cooking& k = r.kitchen();
        EXPECT_NEAR(k.scale(), sc.s, 1e-4);
        EXPECT_NEAR(k.stirRadius(), sc.radius, 1e-2);
        EXPECT_NEAR(k.miniMap().group()->xScale, sc.cards, 1e-4);
        EXPECT_NEAR(k.miniMap().group()->yScale, sc.cards, 1e-4);
        r.toWok("oil");
        ASSERT_EQ(k.gesture().mode(), Gesture::Mode::Rotate);

        const auto& g = r.host.engine.geometry();
        const Bounds screen{g.leftEdge(), g.screenOriginY(), g.rightEdge(),
                            g.screenOriginY() + g.visibleHeight()};
        auto areas = k.touchAreas();
        ASSERT_EQ(areas.size(), 21u);  // 18 drawer items, back, hint, restart
        // free cook's menu button, at the top centre
        k.hud().hideTimer();
        Node* menu = k.hud().group()->find("menu");
        ASSERT_NE(menu, nullptr);
        const Bounds menuBounds = menu->contentBounds();
        for (const auto& [name, b] : areas) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(screen.contains({b.xMin, b.yMin}) && screen.contains({b.xMax, b.yMax}));
            for (const auto& [other, ob] : areas)
                if (other < name) {
                    EXPECT_FALSE(b.overlaps(ob)) << "overlaps " << other;
                }
            EXPECT_FALSE(b.overlaps(menuBounds)) << "overlaps the menu button";
            // The topmost handler under the area's centre is the area itself.
            const Point c{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
            const auto hits = Input::hitTest(r.host.engine.stage(), c);
            ASSERT_FALSE(hits.empty());
            EXPECT_EQ(hits.front()->name, name);
        }
    }
}

// No touch area lies under the order cards' corner (the card and its bar, 152 x 112 times the
// cards' scale, at the lower left) or under the challenge bar's menu button, at any shape: a
// 480 x 132 s drawer and 140 x 112 cards leave no room for both at 4:3 with s = 1, so below 16:9
// the whole kitchen, cards included, is the 16:9 kitchen made smaller.
TEST(KitchenLayout, TheCardCornerAndTheChallengeMenuAreClearAtEveryShape) {
    for (const Screen& sc : kScreens) {
        SCOPED_TRACE(sc.name);
        KitchenRun r(sc.w, sc.h);
        r.launch();
        r.guidedCook(GuideRecord{}, 2, 1);
        Cooking& k = r.kitchen();
        const auto& g = r.host.engine.geometry();
        const double bottom = g.screenOriginY() + g.visibleHeight();
        const Bounds cards{g.leftEdge(), bottom - 112 * sc.cards, g.leftEdge() + 152 * sc.cards, bottom};
        k.hud().showTimer();
        Node* menu = k.hud().group()->find("menu");
        ASSERT_NE(menu, nullptr);
        const Bounds menuBounds = menu->contentBounds();
        for (const auto& [name, b] : k.touchAreas()) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(b.overlaps(cards)) << "under the order cards";
            EXPECT_FALSE(b.overlaps(menuBounds)) << "under the challenge menu";
        }
    }
}

// The cart fills the screen behind the kitchen at every shape: the street shows only through its
// window, between poles standing at the screen's edges, under an awning across the top. The desk
// stands on the bottom edge, as high as the 16:9 desk for the kitchen's scale (its counter meets
// the bottles); on screens wider than 720 units neither it nor the stove stands lower, as the
// canvas never outgrows the screen's height there: the stove's bottom stays 42 s above the edge.
TEST(KitchenLayout, TheCartFillsTheScreenAndNothingStandsLowerOnTheWidest) {
    struct Row {
        const char* name;
        int w, h;
        double deskH, stoveUp;
    };
    for (const Row& row : {Row{"4:3", 1024, 768, 304.70, 31.60}, Row{"16:10", 1152, 720, 325.02, 33.71},
                           Row{"16:9", 1136, 640, 360.0, 37.33}, Row{"19.5:9", 2340, 1080, 360.35, 37.37},
                           Row{"21:9", 2520, 1080, 360.16, 37.35}}) {
        SCOPED_TRACE(row.name);
        KitchenRun r(row.w, row.h);
        r.launch();
        r.guidedCook(GuideRecord{}, 2, 1);
        const auto& g = r.host.engine.geometry();
        const double left = g.leftEdge(), right = g.rightEdge();
        const double top = g.screenOriginY(), bottom = top + g.visibleHeight();
        Node& view = r.kitchen().view();
        auto bounds = [&](const char* name) {
            const Node* n = view.find(name);
            EXPECT_NE(n, nullptr) << name;
            return n ? n->contentBounds() : Bounds{};
        };
        const Bounds bg = bounds("kitchen_bg");
        EXPECT_TRUE(bg.xMin <= left && bg.xMax >= right && bg.yMin <= top && bg.yMax >= bottom);
        const Bounds awning = bounds("cart_awning");
        EXPECT_TRUE(awning.xMin <= left && awning.xMax >= right && awning.yMin < top);
        const Bounds desk = bounds("cart_desk");
        EXPECT_TRUE(desk.xMin <= left + 1e-9 && desk.xMax >= right - 1e-9);
        EXPECT_NEAR(desk.yMax, bottom, 1e-6);
        EXPECT_NEAR(desk.height(), row.deskH, 0.01);
        const Bounds poleL = bounds("pole_left"), poleR = bounds("pole_right");
        EXPECT_TRUE(poleL.xMin < left && poleL.xMax > left && poleL.yMin < top);
        EXPECT_TRUE(poleR.xMin < right && poleR.xMax > right && poleR.yMin < top);
        const Bounds glass = bounds("mirror");
        EXPECT_NEAR(glass.xMin, (poleL.xMin + poleL.xMax) / 2, 1e-6);
        EXPECT_NEAR(glass.xMax, (poleR.xMin + poleR.xMax) / 2, 1e-6);
        EXPECT_LT(glass.yMin, top);
        EXPECT_NEAR(bottom - bounds("stove").yMax, row.stoveUp, 0.01);
    }
}

// The step pointer, wherever it shows, stays inside the visible screen: the arrow at each
// drawer item (mirrored at the garnishes), at the wok and the plate, the serve arrow and the
// stirring sign. The drawn arrow, turned or not, lies within its frame's unturned box.
TEST(KitchenLayout, ThePointerStaysOnScreenAtEveryPlace) {
    constexpr std::pair<int, int> kShapes[] = {{1024, 768}, {1136, 640}, {2340, 1080}, {2520, 1080}};
    for (const auto& [w, h] : kShapes) {
        KitchenRun r(w, h);
        r.launch();
        r.guidedCook(GuideRecord{}, 2, 1);
        Cooking& k = r.kitchen();
        const auto& g = r.host.engine.geometry();
        const Bounds screen{g.leftEdge(), g.screenOriginY(), g.rightEdge(),
                            g.screenOriginY() + g.visibleHeight()};
        for (const char* place : {"oil",     "water",  "soy",  "spice", "chili", "egg",  "rice", "noodle",
                                  "leek",    "kol",    "sawi", "pete",  "sosis", "baso", "ayam", "lamb",
                                  "cracker", "pickle", "stir", "serve", "pan",   "plate"}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + place);
            k.guide().free();
            k.setGuide(true, place);
            const Sprite& pointer = *k.guide().sprite();
            ASSERT_TRUE(pointer.visible);
            const Point c = pointer.localToContent({0, 0});
            const Bounds box = pointer.localBox();
            ASSERT_NEAR(box.width(), 80, 1e-9);
            const double hw = box.width() / 2, hh = box.height() / 2;
            const Bounds b{c.x - hw, c.y - hh, c.x + hw, c.y + hh};
            EXPECT_GE(b.xMin, screen.xMin - 1e-9);
            EXPECT_LE(b.xMax, screen.xMax + 1e-9);
            EXPECT_GE(b.yMin, screen.yMin - 1e-9);
            EXPECT_LE(b.yMax, screen.yMax + 1e-9);
        }
    }
}

}  // namespace
