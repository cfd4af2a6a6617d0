/*
 * Drives the kitchen's top bar and checks its stopwatch, menu button and slide. The Bar fixture
 * wires Hud3 to game data and an audio manager that run on in-memory stores and test audio.
 * Touches go in through the host; their effect shows in the calls kept by RecordingMenu and in the
 * last sound played. Time passes only through the host's advance and frame. elapsed() follows the
 * running stopwatch, while timer() stays 0 until the stopwatch stops.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AudioManager.h"
#include "core/GameData.h"
#include "kitchen/Hud3.h"
#include "platform/test/TestHost.h"
#include "platform/test/audio/TestAudio.h"
#include "platform/test/store/MemoryCredentials.h"
#include "platform/test/store/MemoryKeyValueStore.h"

using namespace wok;

namespace {

// Keeps every call in order, so a test sees which pause was opened and also whether it was opened
// twice.
struct RecordingMenu final : ModeMenu {
    std::vector<std::string> calls;
    void pauseChallenge() override { calls.push_back("pauseChallenge"); }
    void pauseFreeCook() override { calls.push_back("pauseFreeCook"); }
};

struct Bar {
    // Each member is built from ones declared above it, so this order has to hold for construction
    // and, in reverse, for destruction.
    TestHost host{1136, 640, WOKAROO_RES_DIR};
    TestAudio audio{host.clock};
    MemoryKeyValueStore store;
    MemoryCredentials creds;
    SharedVars vars;
    GameData data{store, creds, host.assets, vars};
    AudioManager am{audio, host.engine.timers(), host.assets, data};
    RecordingMenu menu;
    Hud3 hud{host.engine, vars, am, menu};
    Group* group = nullptr;

    Bar() {
        // The data comes first because the audio manager is built on it; the bar is created once
        // both are ready.
        data.init();
        am.init();
        group = &hud.create(host.engine.stage());
    }
    Node& node(const std::string& name) {
        Node* n = host.find(name);
        EXPECT_NE(n, nullptr) << name;
        // A missing node has already been reported as a failure; falling back to the group lets
        // the test run on without a null reference.
        return n ? *n : *group;
    }
    Point centre(const std::string& name) {
        const Bounds b = node(name).contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
};

TEST(KitchenHud3, BuiltInTheChallengeFormAtTheTop) {
    Bar b;
    const ScreenGeometry& geo = b.host.engine.geometry();
    // Derived from the screen geometry rather than fixed, so the check follows the visible area.
    EXPECT_DOUBLE_EQ(b.group->x, geo.visibleCenterX());
    EXPECT_DOUBLE_EQ(b.group->y, geo.screenOriginY() + 24);
    auto& picture = static_cast<Image&>(b.node("hud3.timer"));
    EXPECT_EQ(picture.file(), "img/hud/timer.png");
    EXPECT_DOUBLE_EQ(picture.width(), 112);
    EXPECT_DOUBLE_EQ(picture.height(), 48);
    auto& time = static_cast<Text&>(b.node("hud3.time"));
    EXPECT_EQ(time.text(), "00:00:00");
    EXPECT_EQ(time.style().font, "Calibri.ttf");
    EXPECT_DOUBLE_EQ(time.style().size, 18);
    EXPECT_DOUBLE_EQ(time.style().boxWidth, 120);
    // With no channel above 1, the product is 1 only when all three are.
    EXPECT_FLOAT_EQ(time.fill.r * time.fill.g * time.fill.b, 1) << "white";
    auto& menu = static_cast<Image&>(b.node("menu"));
    EXPECT_EQ(menu.file(), "img/hud/menu.png");
    EXPECT_DOUBLE_EQ(menu.width(), 64);
    EXPECT_DOUBLE_EQ(menu.height(), 48);
    EXPECT_DOUBLE_EQ(menu.x, 84);
    EXPECT_FALSE(b.hud.running()) << "stopped until start";
}

TEST(KitchenHud3, StopwatchReadsMinutesSecondsHundredths) {
    // Hundredths are cut off, not rounded: 59999 ms reads 59:99 rather than a full minute. 65070
    // ms is 1 minute, 5 seconds and 70 ms, hence 01:05:07.
    struct Case {
        double ms;
        const char* text;
    } cases[] = {
        {0, "00:00:00"}, {59999, "00:59:99"}, {60000, "01:00:00"}, {65070, "01:05:07"}, {599999, "09:59:99"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Bar b;
        b.hud.reset();
        b.hud.start();
        b.host.advance(c.ms);
        EXPECT_EQ(b.hud.elapsed(), int(c.ms));
        EXPECT_EQ(b.hud.text(), c.text);
        EXPECT_TRUE(b.hud.running());
        EXPECT_EQ(b.hud.timer(), 0) << "handed out only by stop";
    }
}

TEST(KitchenHud3, StopsItselfAtTheTenMinuteCap) {
    Bar b;
    b.hud.start();
    b.host.advance(600000);
    EXPECT_EQ(b.hud.text(), "10:00:00");
    // Reaching the cap hands the time out just as stop() does, without anyone calling it.
    EXPECT_EQ(b.hud.timer(), 600000);
    EXPECT_FALSE(b.hud.running());
    b.host.advance(5000);
    EXPECT_EQ(b.hud.text(), "10:00:00") << "stands still";
    EXPECT_EQ(b.hud.timer(), 600000);

    Bar late;  // a frame that overshoots the cap reads the cap
    late.hud.start();
    late.host.advance(599990);
    // 599990 + 100 = 600090 ms, but both the text and the handed-out time are held at 600000.
    late.host.frame(100);
    EXPECT_EQ(late.hud.text(), "10:00:00");
    EXPECT_EQ(late.hud.timer(), 600000);
}

TEST(KitchenHud3, PauseCarriesResetStartsAgainStopHandsOut) {
    Bar b;
    b.hud.start();
    b.host.advance(12345);
    b.hud.pause();
    EXPECT_FALSE(b.hud.running());
    // These 7000 ms fall in the pause and must not count: after the restart 12345 + 1000 gives
    // 13345.
    b.host.advance(7000);
    EXPECT_EQ(b.hud.elapsed(), 12345);
    b.hud.start();
    b.host.advance(1000);
    EXPECT_EQ(b.hud.elapsed(), 13345);
    b.hud.stop();
    EXPECT_EQ(b.hud.timer(), 13345);
    EXPECT_FALSE(b.hud.running());
    b.host.advance(1000);
    EXPECT_EQ(b.hud.elapsed(), 13345);

    // Clears the shown text, the handed-out time and the time carried over from before.
    b.hud.reset();
    EXPECT_EQ(b.hud.text(), "00:00:00");
    EXPECT_EQ(b.hud.timer(), 0);
    b.hud.start();
    b.host.advance(500);
    EXPECT_EQ(b.hud.elapsed(), 500) << "nothing carried after reset";
}

// Free cook hides the stopwatch; a challenge played after it shows it again.
TEST(KitchenHud3, ChallengeAfterFreeCookShowsTheStopwatch) {
    Bar b;
    b.hud.hideTimer();
    EXPECT_FALSE(b.node("hud3.timer").visible);
    EXPECT_FALSE(b.node("hud3.time").visible);
    // With the stopwatch hidden the menu button moves to the middle of the bar; showTimer has to
    // undo this along with both visible flags.
    EXPECT_DOUBLE_EQ(b.node("menu").x, 0);
    b.hud.showTimer();
    EXPECT_TRUE(b.node("hud3.timer").visible);
    EXPECT_TRUE(b.node("hud3.time").visible);
    EXPECT_DOUBLE_EQ(b.node("menu").x, 84);
    b.host.frame();
    EXPECT_TRUE(b.host.draw().drew("hud3.time"));
}

TEST(KitchenHud3, MenuTapOpensThePauseOfTheMode) {
    struct Case {
        const char* name;
        bool challenge, freecook, guide;
        // How far to the right of the press the finger lifts. 31.9 still counts as a tap and 32
        // does not, so the limit itself is outside.
        double releaseDx;
        const char* call;  // "" none
        // Kept apart from the call: a normal level plays the sound but opens nothing, while an
        // active guide suppresses both.
        bool tapSound;
    } cases[] = {
        {"challenge", true, false, false, 0, "pauseChallenge", true},
        {"free cook", false, true, false, 0, "pauseFreeCook", true},
        {"normal level", false, false, false, 0, "", true},
        {"31.9 away", true, false, false, 31.9, "pauseChallenge", true},
        {"32 away", true, false, false, 32, "", false},
        {"tutorial hand on show", true, false, true, 0, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bar b;
        // The flags are set after the bar is built, so the mode has to be read at the tap, not at
        // creation.
        b.vars.is_challenge = c.challenge;
        b.vars.is_freecook = c.freecook;
        b.vars.guide_active = c.guide;
        const Point p = b.centre("menu");
        b.host.touch(TouchPhase::Began, p);
        b.host.touch(TouchPhase::Ended, {p.x + c.releaseDx, p.y});
        using Calls = std::vector<std::string>;
        // An empty name means that no call at all is expected; comparing whole lists also catches
        // a second call.
        const Calls expected = *c.call ? Calls{c.call} : Calls{};
        EXPECT_EQ(b.menu.calls, expected);
        EXPECT_EQ(b.am.lastSfx() == "tap", c.tapSound);
    }
}

TEST(KitchenHud3, MenuGrowsWhilePressedAndKeepsTheTouch) {
    Bar b;
    b.vars.is_freecook = true;
    Node& menu = b.node("menu");
    const Point p = b.centre("menu");
    b.host.touch(TouchPhase::Began, p);
    b.host.advance(100);
    EXPECT_NEAR(menu.xScale, 1.1, 1e-9);
    EXPECT_NEAR(menu.yScale, 1.1, 1e-9);
    // The button holds the input focus from the press on, which is how it still gets the touch
    // events far outside its picture.
    EXPECT_EQ(b.host.engine.input().focus(), &menu);
    b.host.touch(TouchPhase::Moved, {p.x + 200, p.y + 100});
    // A cancelled touch ends the press like a release: the focus is given back and the button
    // shrinks. At 200 by 100 away it is no tap.
    b.host.touch(TouchPhase::Cancelled, {p.x + 200, p.y + 100});
    EXPECT_EQ(b.host.engine.input().focus(), nullptr);
    EXPECT_TRUE(b.menu.calls.empty()) << "released far away";
    b.host.advance(100);
    EXPECT_NEAR(menu.xScale, 1, 1e-9);
    EXPECT_NEAR(menu.yScale, 1, 1e-9);
}

TEST(KitchenHud3, ShowSlidesInOrOut) {
    Bar b;
    // Read before hiding, since the slide changes y and showing the bar must bring it back exactly
    // here.
    const double rest = b.group->y;
    b.hud.show(false);
    // The flag drops at once, yet y still travels to -48 in the 400 ms that follow.
    EXPECT_FALSE(b.group->visible);
    b.host.advance(400);
    EXPECT_DOUBLE_EQ(b.group->y, -48);
    b.hud.show(true);
    EXPECT_TRUE(b.group->visible);
    // Half of the 400 ms slide: the bar is already visible but still above its resting place.
    b.host.advance(200);
    EXPECT_LT(b.group->y, rest);
    b.host.advance(200);
    EXPECT_NEAR(b.group->y, rest, 1e-9);
}

}  // namespace
