#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "kitchen/Gesture.h"
#include "kitchen/StirCounter.h"
#include "platform/test/TestHost.h"

using namespace wok;

namespace {

constexpr Point kCentre{284, 160};

// A touchable circle over the "wok" with the recogniser on it, recording what it reports.
struct Rig {
    TestHost host{1136, 640};
    Gesture gesture{host.engine.input(), host.engine.tweens()};
    Circle* pad = nullptr;
    std::vector<std::pair<int, double>> swipes;
    std::vector<int> completes;

    explicit Rig(int direction = 1) {
        pad = &host.engine.stage().add<Circle>(100.0, Color{1, 1, 1, 0});
        pad->x = kCentre.x;
        pad->y = kCentre.y;
        pad->hitTestable = true;
        GestureParams p;
        p.object = pad;
        p.x = kCentre.x;
        p.y = kCentre.y;
        p.onswipe = [this](int whole, double turns) { swipes.push_back({whole, turns}); };
        p.oncomplete = [this](int whole) { completes.push_back(whole); };
        gesture.init(p);
        gesture.directionSet = direction;
        gesture.rotate();
    }

    // A point `deg` degrees clockwise from twelve o'clock at `r` from the centre.
    static Point at(double deg, double r = 80) {
        const double a = deg * M_PI / 180;
        return {kCentre.x + r * std::sin(a), kCentre.y - r * std::cos(a)};
    }
    void press(Point p) { host.touch(TouchPhase::Began, p); }
    void move(Point p) { host.touch(TouchPhase::Moved, p); }
    void release(Point p) { host.touch(TouchPhase::Ended, p); }
    // Moves along the circle from `from` to `to` degrees in 5-degree steps.
    void arc(double from, double to, double r = 80) {
        const double dir = to >= from ? 1 : -1;
        double a = from;
        while (dir * (to - a) > 1e-9) {
            a = dir > 0 ? std::min(to, a + 5) : std::max(to, a - 5);
            move(at(a, r));
        }
    }
    double lastTurns() const { return swipes.empty() ? -99 : swipes.back().second; }
    int lastWhole() const { return swipes.empty() ? -99 : swipes.back().first; }
};

}  // namespace

TEST(KitchenGesture, RotationPathsTable) {
    struct Path {
        const char* name;
        std::vector<std::pair<double, double>> arcs;  // degrees clockwise from twelve o'clock
        int whole;
        double turns, diff;
    } paths[] = {
        {"quarter turn", {{0, 90}}, 0, 0.25, 0.3},
        {"1.97 turns", {{0, 360 * 1.97}}, 1, 1.97, 1.0},
        {"two full turns", {{0, 720}}, 2, 2.0, 0.0},
        {"back and forth arcs", {{0, 90}, {90, 0}, {0, 90}, {90, 0}, {0, 90}}, 0, 0.75, 0.8},
        {"counter-clockwise only", {{0, -180}}, 0, 0.0, 0.0},
    };
    for (const auto& p : paths) {
        Rig rig;
        rig.press(Rig::at(p.arcs.front().first));
        for (auto [a, b] : p.arcs) rig.arc(a, b);
        EXPECT_EQ(rig.lastWhole(), p.whole) << p.name;
        EXPECT_NEAR(rig.lastTurns(), p.turns, 1e-6) << p.name;
        EXPECT_DOUBLE_EQ(rig.gesture.diff, p.diff) << p.name;
        rig.release(Rig::at(p.arcs.back().second));
        EXPECT_EQ(rig.completes, std::vector<int>{p.whole}) << p.name;
    }
}

TEST(KitchenGesture, DeadZoneMakesNoCallbackButMovesTheReference) {
    Rig rig;
    rig.press(Rig::at(0));
    rig.move(Rig::at(45));
    ASSERT_EQ(rig.swipes.size(), 1u);
    // into the dead zone, on the three o'clock side
    rig.move(Rig::at(90, 20));
    EXPECT_EQ(rig.swipes.size(), 1u);
    rig.move(Rig::at(90, 24));  // 24 units is still inside
    EXPECT_EQ(rig.swipes.size(), 1u);
    // out again straight along the same ray: measured from the point inside, no turn
    rig.move(Rig::at(90, 80));
    ASSERT_EQ(rig.swipes.size(), 2u);
    EXPECT_NEAR(rig.lastTurns(), 0.125, 1e-6);
    // a(p) is measured from three o'clock: 0 for the point, 270 for the press at twelve
    EXPECT_NEAR(rig.gesture.angle, -270, 1e-6);
}

TEST(KitchenGesture, APressOnTheCentreStartsFromAZeroStep) {
    // The step from a zero-length vector has a cross product of 0, so it
    // counts only counter-clockwise: it must be 0 there, not NaN.
    for (int direction : {1, -1}) {
        Rig rig(direction);
        rig.press(kCentre);
        rig.move(Rig::at(0));
        rig.arc(0, 90 * direction);
        EXPECT_NEAR(rig.lastTurns(), 0.25 * direction, 1e-6) << direction;
    }
}

TEST(KitchenGesture, JumpsAreTheSmallerAngleSignedByTheCrossProduct) {
    {
        Rig rig;  // 210 degrees clockwise in one event reads as 150 counter-clockwise: not counted
        rig.press(Rig::at(0));
        rig.move(Rig::at(210));
        EXPECT_NEAR(rig.lastTurns(), 0, 1e-9);
        EXPECT_NEAR(rig.gesture.angle, 120 - 270, 1e-6);  // the angle is not unwrapped
    }
    {
        // Straight through the centre, top to bottom: the cross product is 0,
        // which signs the step -1, so nothing is counted (+1 would give 0.5).
        Rig rig;
        rig.press({kCentre.x, kCentre.y - 80});
        rig.move({kCentre.x, kCentre.y + 80});
        ASSERT_EQ(rig.swipes.size(), 1u);
        EXPECT_EQ(rig.lastTurns(), 0);
        EXPECT_EQ(rig.gesture.diff, 0);
    }
    {
        Rig rig;  // 170 degrees clockwise in one event is counted
        rig.press(Rig::at(0));
        rig.move(Rig::at(170));
        EXPECT_NEAR(rig.lastTurns(), 170.0 / 360, 1e-9);
    }
    {
        Rig rig;  // a move straight outward has cross product 0: counter-clockwise, not counted
        rig.press(Rig::at(30, 40));
        rig.move(Rig::at(30, 90));
        EXPECT_NEAR(rig.lastTurns(), 0, 1e-9);
        EXPECT_EQ(rig.swipes.size(), 1u);
    }
}

TEST(KitchenGesture, DirectionZeroCountsNothingButReports) {
    Rig rig(0);
    rig.press(Rig::at(0));
    rig.arc(0, 400);
    ASSERT_FALSE(rig.swipes.empty());
    for (auto [whole, turns] : rig.swipes) {
        EXPECT_EQ(whole, 0);
        EXPECT_EQ(turns, 0);
    }
}

TEST(KitchenGesture, CounterClockwiseDirection) {
    Rig rig(-1);
    rig.press(Rig::at(0));
    rig.arc(0, -90);
    EXPECT_NEAR(rig.lastTurns(), -0.25, 1e-6);
    EXPECT_EQ(rig.lastWhole(), 0);  // |floor(-0.25)| - 1
}

// The touch keeps its focus from the press: a finger that leaves the circle is
// still followed, and its release off the circle ends the touch.
TEST(KitchenGesture, ReleaseOffTheObjectEndsTheTouch) {
    Rig rig;
    rig.press(Rig::at(0));
    rig.arc(0, 90);
    rig.move(Rig::at(135, 160));  // off the circle of radius 100
    EXPECT_NEAR(rig.lastTurns(), 0.375, 1e-6);
    rig.release(Rig::at(135, 160));
    EXPECT_EQ(rig.completes, std::vector<int>{0});
    EXPECT_FALSE(rig.gesture.following());
    // the next press starts at 0 turns
    rig.swipes.clear();
    rig.press(Rig::at(180));
    rig.arc(180, 225);
    EXPECT_NEAR(rig.lastTurns(), 0.125, 1e-6);
    // a press off the object is not seen
    rig.release(Rig::at(225));
    rig.swipes.clear();
    rig.press(Rig::at(0, 150));
    rig.move(Rig::at(45, 150));
    EXPECT_TRUE(rig.swipes.empty());
}

TEST(KitchenGesture, FreeDuringATouchReportsItsCompletionThenStops) {
    Rig rig;
    rig.press(Rig::at(0));
    rig.arc(0, 400);
    rig.gesture.free();
    EXPECT_EQ(rig.completes, std::vector<int>{1});
    EXPECT_EQ(rig.gesture.mode(), Gesture::Mode::None);
    const size_t n = rig.swipes.size();
    rig.arc(400, 500);
    rig.release(Rig::at(500));
    EXPECT_EQ(rig.swipes.size(), n);
    EXPECT_EQ(rig.completes.size(), 1u);
    // freeing with no touch reports nothing; rotate attaches again
    rig.gesture.free();
    EXPECT_EQ(rig.completes.size(), 1u);
    rig.gesture.rotate();
    rig.press(Rig::at(0));
    rig.arc(0, 90);
    rig.release(Rig::at(90));
    EXPECT_EQ(rig.completes.size(), 2u);
}

TEST(KitchenGesture, FreedObjectDuringATouchIsHarmless) {
    Rig rig;
    rig.press(Rig::at(0));
    rig.arc(0, 45);
    const size_t swipes = rig.swipes.size();
    rig.pad->removeSelf();
    rig.move(Rig::at(90));
    rig.release(Rig::at(90));
    EXPECT_EQ(rig.swipes.size(), swipes) << "a removed object reports no more moves";
    rig.gesture.free();
    rig.gesture.rotate();
    EXPECT_EQ(rig.gesture.mode(), Gesture::Mode::None) << "nothing to attach to";
}

namespace {

// A touchable rect over the "wok" for the side and up-down recognisers,
// recording the last completion.
struct StrokeRig {
    TestHost host{1136, 640};
    Gesture gesture{host.engine.input(), host.engine.tweens()};
    Rect* pad = nullptr;
    GestureParams params;
    int done = -1;

    explicit StrokeRig(bool yoyo) {
        pad = &host.engine.stage().add<Rect>(568, 320);
        pad->x = 284;
        pad->y = 160;
        params.object = pad;
        params.x = 284;
        params.y = 160;
        params.yoyo = yoyo;
        params.oncomplete = [this](int n) { done = n; };
        gesture.init(params);
    }
    // A press at the first point, moves through the others, a release at the last.
    void stroke(const std::vector<Point>& points) {
        host.touch(TouchPhase::Began, points.front());
        for (size_t i = 1; i < points.size(); ++i) host.touch(TouchPhase::Moved, points[i]);
        host.touch(TouchPhase::Ended, points.back());
    }
};

}  // namespace

TEST(KitchenGesture, SideSwipeAndUpDown) {
    struct Case {
        bool yoyo;
        std::vector<double> xs;  // press x, then moves
        int count;
    } cases[] = {
        {false, {250, 300, 250, 300}, 2},  // press left, strokes right, left, right
        {true, {250, 300, 250, 300}, 1},   // out and back counts once
        {false, {250, 270, 290, 260}, 0},  // no stroke over 48 units
        {false, {250, 298, 250, 298}, 0},  // strokes of exactly 48 units are not enough
        {false, {320, 260, 320, 260}, 2},  // press right: away strokes go left
    };
    for (const auto& c : cases) {
        StrokeRig rig(c.yoyo);
        rig.gesture.side();
        std::vector<Point> points;
        for (double x : c.xs) points.push_back({x, 160});
        rig.stroke(points);
        EXPECT_EQ(rig.done, c.count) << c.yoyo << " " << c.xs[0];
    }
    // a stroke off the line drops the count to 0; up-down strokes from the bottom
    StrokeRig rig(false);
    rig.gesture.updown(rig.params);
    rig.stroke({{284, 200}, {284, 140}, {284, 200}, {284, 140}});
    EXPECT_EQ(rig.done, 2);
    StrokeRig off(false);
    off.gesture.side();
    off.stroke({{250, 160}, {300, 160}, {300, 220}});  // the last move is off the line
    EXPECT_EQ(off.done, 0);
}

// Rotation and side take each other's place; free removes whichever of them is
// attached, and the up-down and tap recognisers stay.
TEST(KitchenGesture, FreeDetachesOnlyTheSwitchableRecogniser) {
    StrokeRig rig(false);
    std::vector<std::string> taps;
    rig.params.ontap = [&](const std::string& n) { taps.push_back(n); };
    rig.gesture.rotate();
    EXPECT_EQ(rig.gesture.mode(), Gesture::Mode::Rotate);
    rig.gesture.updown(rig.params);
    EXPECT_EQ(rig.gesture.mode(), Gesture::Mode::Rotate) << "up-down is attached beside it";
    rig.gesture.side();
    EXPECT_EQ(rig.gesture.mode(), Gesture::Mode::Side);
    rig.gesture.rotate();  // the side recogniser goes, the rotation is back
    EXPECT_EQ(rig.gesture.mode(), Gesture::Mode::Rotate);
    rig.gesture.directionSet = 1;
    rig.host.touch(TouchPhase::Began, {284, 80});
    for (Point p : {Point{344, 100}, Point{364, 160}, Point{344, 220}}) rig.host.touch(TouchPhase::Moved, p);
    EXPECT_NEAR(rig.gesture.turns(), 0.375, 1e-6) << "three eighths of a turn clockwise";
    rig.host.touch(TouchPhase::Ended, {344, 220});

    rig.gesture.free();
    EXPECT_EQ(rig.gesture.mode(), Gesture::Mode::None);
    EXPECT_TRUE(rig.gesture.upDownAttached());
    rig.done = -1;
    rig.stroke({{284, 200}, {284, 140}, {284, 200}, {284, 140}});
    EXPECT_EQ(rig.done, 2) << "up-down still counts after free";

    // a followed up-down touch goes on through a free
    rig.host.touch(TouchPhase::Began, {284, 200});
    rig.host.touch(TouchPhase::Moved, {284, 140});
    rig.gesture.free();
    rig.host.touch(TouchPhase::Moved, {284, 200});
    rig.host.touch(TouchPhase::Moved, {284, 140});
    rig.host.touch(TouchPhase::Ended, {284, 140});
    EXPECT_EQ(rig.done, 2);

    rig.gesture.tap(rig.params);
    rig.gesture.rotate();
    rig.gesture.free();
    EXPECT_TRUE(rig.gesture.tapAttached());
    rig.pad->name = "pad";
    rig.host.tap(Point{284, 160});
    EXPECT_EQ(taps, std::vector<std::string>{"pad"});
}

// Every recogniser reports the touches of its object as handled; only a
// switched-off tap recogniser lets them through.
TEST(KitchenGesture, RecognisersKeepTouchesFromWhatLiesBelow) {
    for (const char* which : {"updown", "tap", "tap off"}) {
        TestHost host{1136, 640};
        auto& below = host.engine.stage().add<Rect>(1136, 640);
        below.x = 568;
        below.y = 320;
        int reached = 0;
        below.onTouch = [&](Node&, const TouchEvent&) {
            ++reached;
            return true;
        };
        Gesture g{host.engine.input(), host.engine.tweens()};
        auto& pad = host.engine.stage().add<Rect>(200, 200);
        pad.x = 284;
        pad.y = 160;
        GestureParams p;
        p.object = &pad;
        p.x = 284;
        p.y = 160;
        if (std::string(which) == "updown") g.updown(p);
        else g.tap(p);
        if (std::string(which) == "tap off") g.enable(false);
        host.tap(Point{284, 160});
        EXPECT_EQ(reached > 0, std::string(which) == "tap off") << which;
    }
}

// tap stores yoyo off unless told, and the side recogniser then counts every outward stroke.
TEST(KitchenGesture, TapAppliesItsOwnDefaults) {
    for (bool viaTap : {false, true}) {
        StrokeRig rig(true);
        GestureParams p;
        p.object = rig.pad;
        p.x = 284;
        p.y = 160;
        p.oncomplete = [&](int n) { rig.done = n; };
        if (viaTap) rig.gesture.tap(p);
        else rig.gesture.init(p);
        rig.gesture.side();
        rig.stroke({{250, 160}, {300, 160}, {250, 160}, {300, 160}});
        EXPECT_EQ(rig.done, viaTap ? 2 : 1) << (viaTap ? "tap: yoyo off" : "init: yoyo on");
    }
}

TEST(KitchenGesture, TapRecogniserNamesTheObjectAndCanBeSwitchedOff) {
    TestHost host{1136, 640};
    Gesture g{host.engine.input(), host.engine.tweens()};
    auto& pad = host.engine.stage().add<Rect>(60, 60);
    pad.name = "pad";
    pad.x = 100;
    pad.y = 100;
    std::vector<std::string> taps;
    GestureParams p;
    p.object = &pad;
    p.ontap = [&](const std::string& n) { taps.push_back(n); };
    g.tap(p);
    host.touch(TouchPhase::Began, {100, 100});
    host.advance(100);
    EXPECT_NEAR(pad.xScale, 1.1, 1e-9);
    host.touch(TouchPhase::Ended, {300, 300});  // no distance test
    host.advance(100);
    EXPECT_NEAR(pad.xScale, 1.0, 1e-9);
    EXPECT_EQ(taps, std::vector<std::string>{"pad"});
    EXPECT_EQ(host.engine.input().focus(), nullptr) << "the tap lets the touch go";
    g.enable(false);
    host.tap(Point{100, 100});
    EXPECT_EQ(taps.size(), 1u);
}

TEST(KitchenStirCounter, SegmentsFillClockwiseFromTwelve) {
    struct Case {
        double percent;
        int segments;
    } cases[] = {{0.1, 0}, {0.14, 1},   {50, 180}, {100, 360},    {150, 360},
                 {-5, 0},  {33.3, 120}, {NAN, 0},  {INFINITY, 0}, {-INFINITY, 0}};
    for (const auto& c : cases) EXPECT_EQ(StirCounter::segmentsFor(c.percent), c.segments) << c.percent;

    TestHost host{1136, 640};
    StirCounter ring;
    Group& g = ring.create(host.engine, host.engine.stage());
    EXPECT_FALSE(g.visible);
    EXPECT_EQ(ring.coloured(), 0);
    ring.start(50);
    EXPECT_TRUE(g.visible);
    EXPECT_EQ(ring.coloured(), 180);
    // segment k points (k - 1) degrees clockwise from straight up: 180 is at six o'clock
    const auto* seg1 = static_cast<const Line*>(&g.child(1));
    const auto* seg180 = static_cast<const Line*>(&g.child(180));
    const auto* seg181 = static_cast<const Line*>(&g.child(181));
    EXPECT_GT(seg1->fill.a, 0);
    EXPECT_GT(seg180->fill.a, 0);
    EXPECT_EQ(seg181->fill.a, 0);
    EXPECT_NEAR(seg180->rotation, 179, 1e-9);
    EXPECT_NEAR(seg180->fill.g, 0.8, 1e-6);
    // a smaller share later keeps the segments already coloured
    ring.start(10);
    EXPECT_EQ(ring.coloured(), 180);
    ring.reset();
    EXPECT_FALSE(g.visible);
    EXPECT_EQ(ring.coloured(), 0);
    ring.start(0.1);
    EXPECT_TRUE(g.visible);
    EXPECT_EQ(ring.coloured(), 0);
    ring.start(NAN);
    ring.start(INFINITY);
    EXPECT_EQ(ring.coloured(), 0);
}
