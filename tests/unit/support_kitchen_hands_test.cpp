#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/KitchenHands.h"

namespace wok {
namespace {

using testing::KitchenHands;

// A hand whose target is missing fails its test and touches nowhere; it never
// dereferences the missing node, which would end the whole test binary.
TEST(KitchenHands, AMissingTargetIsAFailureNotACrash) {
    TestHost host;  // no kitchen scene is up
    KitchenHands hands{host};
    Point p{};
    EXPECT_NONFATAL_FAILURE(p = KitchenHands::centreOfNode(nullptr), "no node to touch");
    EXPECT_EQ(p.x, KitchenHands::kNowhere.x);
    EXPECT_NONFATAL_FAILURE(p = hands.centreOf("pan"), "the kitchen scene is not up");
    EXPECT_EQ(p.y, KitchenHands::kNowhere.y);
    EXPECT_NONFATAL_FAILURE(p = hands.plate(), "no plate_picture");
    EXPECT_NONFATAL_FAILURE(hands.stir(1), "the kitchen scene is not up");
    EXPECT_EQ(hands.findKitchen(), nullptr);
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(hands.kitchen(), std::runtime_error), "the kitchen scene is not up");
}

// A recorder of the host's touches writes down what the stage got: every touch
// of a tap, a drag and a stir, in order, at the time the engine read it.
TEST(TestHostTouches, TheObserverSeesWhatTheStageGets) {
    struct Seen {
        TouchPhase phase;
        double x, y, ms;
    };
    TestHost host;
    std::vector<Seen> got, told;
    auto& all = host.engine.stage().add<Rect>(100000, 100000);
    all.hitTestable = true;
    all.onTouch = [&](Node& n, const TouchEvent& e) {
        if (e.phase == TouchPhase::Began) host.engine.input().setFocus(&n);
        got.push_back({e.phase, e.x, e.y, e.time});
        return true;
    };
    host.onTouch = [&](TouchPhase ph, Point p, double now) { told.push_back({ph, p.x, p.y, now}); };
    host.tap(Point{10, 20});
    host.drag(Point{0, 0}, Point{80, 40}, 4, 400);
    host.stir(Point{300, 200}, 40, 1, 600);
    ASSERT_EQ(told.size(), got.size());
    ASSERT_EQ(told.size(), 2u + 6u + 26u);
    for (size_t i = 0; i < told.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(told[i].phase, got[i].phase);
        EXPECT_DOUBLE_EQ(told[i].x, got[i].x);
        EXPECT_DOUBLE_EQ(told[i].y, got[i].y);
        // Sent at the engine's time, read at the end of the next frame.
        EXPECT_NEAR(got[i].ms - told[i].ms, 0, TestHost::kFrameMs + 100.0 + 1e-6);
        if (i > 0) {
            EXPECT_GE(told[i].ms, told[i - 1].ms);
        }
    }
    EXPECT_EQ(told[1].phase, TouchPhase::Ended);
    EXPECT_NEAR(told[7].ms - told[2].ms, 400 + TestHost::kFrameMs, 1e-6);  // the drag's own length
}

}  // namespace
}  // namespace wok
