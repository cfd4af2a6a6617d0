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
};

// Beyond 4:3 the scale holds the 480 x 360 canvas's height.
constexpr Screen kScreens[] = {
    {"4:3", 1024, 768, 1.0, 134.4},
    {"3:2", 1080, 720, 320.0 / 360, 134.4 * 320 / 360},
    {"16:10", 1152, 720, 320.0 / 360, 134.4 * 320 / 360},
    {"16:9", 1136, 640, 320.0 / 360, 134.4 * 320 / 360},
    {"19.5:9", 1560, 720, 320.0 / 360, 134.4 * 320 / 360},
};

TEST(KitchenLayout, EveryTouchAreaOnScreenApartAndReachableWhileStirring) {
    for (const Screen& sc : kScreens) {
        SCOPED_TRACE(sc.name);
        KitchenRun r(sc.w, sc.h);
        r.launch();
        r.guidedCook(GuideRecord{}, 2, 1);  // an open-recipe level: hint and restart show
        Cooking& k = r.kitchen();
        EXPECT_NEAR(k.scale(), sc.s, 1e-3);
        EXPECT_NEAR(k.stirRadius(), sc.radius, 0.2);
        r.toWok("oil");
        ASSERT_EQ(k.gesture().mode(), Gesture::Mode::Rotate);

        const auto& g = r.host.engine.geometry();
        const Bounds screen{g.leftEdge(), g.screenOriginY(), g.rightEdge(), g.screenOriginY() + g.visibleHeight()};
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
                if (other < name) EXPECT_FALSE(b.overlaps(ob)) << "overlaps " << other;
            EXPECT_FALSE(b.overlaps(menuBounds)) << "overlaps the menu button";
            // The topmost handler under the area's centre is the area itself.
            const Point c{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
            const auto hits = Input::hitTest(r.host.engine.stage(), c);
            ASSERT_FALSE(hits.empty());
            EXPECT_EQ(hits.front()->name, name);
        }
    }
}

// From 16:9 on the items beside the wok and the baskets spread out, so no touch
// area lies under the order cards' corner (lower left, 152 x 112) or the
// challenge bar's menu button. Narrower screens have no room for that: beside
// the corner two baskets and the back button need about 610 canvas units.
TEST(KitchenLayout, WideScreensKeepTheCardCornerAndTheChallengeMenuClear) {
    for (const Screen& sc : kScreens) {
        if (sc.w * 10 < sc.h * 17) continue;
        SCOPED_TRACE(sc.name);
        KitchenRun r(sc.w, sc.h);
        r.launch();
        r.guidedCook(GuideRecord{}, 2, 1);
        Cooking& k = r.kitchen();
        const auto& g = r.host.engine.geometry();
        const double bottom = g.screenOriginY() + g.visibleHeight();
        const Bounds cards{g.leftEdge(), bottom - 112, g.leftEdge() + 152, bottom};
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
        const Bounds screen{g.leftEdge(), g.screenOriginY(), g.rightEdge(), g.screenOriginY() + g.visibleHeight()};
        for (const char* place : {"oil", "water", "soy", "spice", "chili", "egg", "rice", "noodle", "leek", "kol",
                                  "sawi", "pete", "sosis", "baso", "ayam", "lamb", "cracker", "pickle", "stir", "serve",
                                  "pan", "plate"}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + place);
            k.guide().free();
            k.setGuide(true, place);
            const Sprite& pointer = *k.guide().sprite();
            ASSERT_TRUE(pointer.visible);
            const Point c = pointer.localToContent({0, 0});
            const Bounds box = pointer.localBox();
            ASSERT_NEAR(box.width(), 80, 1e-9);
            const Bounds b{c.x - box.width() / 2, c.y - box.height() / 2, c.x + box.width() / 2, c.y + box.height() / 2};
            EXPECT_GE(b.xMin, screen.xMin - 1e-9);
            EXPECT_LE(b.xMax, screen.xMax + 1e-9);
            EXPECT_GE(b.yMin, screen.yMin - 1e-9);
            EXPECT_LE(b.yMax, screen.yMax + 1e-9);
        }
    }
}

}  // namespace
