/*
 * Drives the behaviour makeButton() gives a node, using simulated touches on a test stage. A press
 * grows the node and takes the input focus; a release or a cancel shrinks it, runs onTap if the
 * finger stayed close, and then runs onRelease. The button and the list beneath it write to one
 * log, so the tests see both who was called and in which order. Time is advanced after each touch
 * because the scale changes over time.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Button.h"
#include "platform/test/TestHost.h"

using namespace wok;

namespace {

// A 100 x 100 button at (200, 200) over a list that records what reaches it.
struct ButtonHost {
    TestHost host;
    Rect* list = nullptr;
    // Points to a node on the stage, so it must not be read once the button has removed itself.
    Rect* button = nullptr;
    std::vector<std::string> log;

    explicit ButtonHost(ButtonSpec spec) {
        auto& l = host.engine.stage().add<Rect>(1000, 1000);
        l.x = l.y = 200;
        l.onTouch = [this](Node& n, const TouchEvent& e) {
            log.push_back(e.phase == TouchPhase::Began ? "list began" : "list other");
            // Taking the focus brings the rest of the touch to the list as well, which is why a
            // passed-through touch logs "list began" and then "list other".
            if (e.phase == TouchPhase::Began) host.engine.input().setFocus(&n);
            return true;
        };
        list = &l;
        auto& b = host.engine.stage().add<Rect>(100, 100);
        b.x = b.y = 200;
        button = &b;
        // Only callbacks the test left empty are filled in. They capture this, so a ButtonHost
        // must not be moved or copied.
        if (!spec.onTap) spec.onTap = [this] { log.push_back("tap"); };
        if (!spec.onRelease) spec.onRelease = [this] { log.push_back("release"); };
        makeButton(host.engine, b, std::move(spec));
    }
    void press(Point p = {200, 200}) {
        host.touch(TouchPhase::Began, p);
        // Goes a little past the press time, so the scale is read at its end value and not
        // partway.
        host.advance(kPressMs + 20);
    }
    void release(Point p) {
        host.touch(TouchPhase::Ended, p);
        host.advance(kPressMs + 20);
    }
};

}  // namespace

TEST(Button, PressScalesTapsAndReleasesByCase) {
    struct Case {
        const char* what;
        ButtonSpec spec;
        Point release;
        double pressed;  // the scale while held
        std::vector<std::string> log;
    };
    // The tap limit is a distance of less than 32 from the press at (200, 200): 231.9 - 200 = 31.9
    // taps, 232 - 200 = 32 does not. The point (200, 232) still lies on the 100-unit button, so
    // the outline does not decide.
    const Case cases[] = {
        {"the default press grows to 1.1", {}, {200, 200}, 1.1, {"tap", "release"}},
        {"the result screens' press grows to 1.2",
         {.grow = kResultPressGrow},
         {200, 200},
         1.2,
         {"tap", "release"}},
        {"a press scale of 1 keeps the size", {.grow = 1}, {200, 200}, 1.0, {"tap", "release"}},
        {"a release 31.9 units away is a tap", {}, {231.9, 200}, 1.1, {"tap", "release"}},
        {"a release 32 units away is none, but still a release", {}, {200, 232}, 1.1, {"release"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonHost h{c.spec};
        h.press();
        EXPECT_DOUBLE_EQ(h.button->xScale, c.pressed);
        EXPECT_DOUBLE_EQ(h.button->yScale, c.pressed);
        // The focus is what makes the button the holder of the touch; the release must give it
        // back.
        EXPECT_EQ(h.host.engine.input().focus(), h.button);
        h.release(c.release);
        EXPECT_DOUBLE_EQ(h.button->xScale, 1);
        EXPECT_DOUBLE_EQ(h.button->yScale, 1);
        EXPECT_EQ(h.log, c.log);
        EXPECT_EQ(h.host.engine.input().focus(), nullptr);
    }
}

TEST(Button, ACancelShrinksAndTapsLikeARelease) {
    ButtonHost h{{}};
    h.press();
    // (205, 205) is about 7.1 units from the press, well under 32, so the cancel counts as a tap.
    h.host.touch(TouchPhase::Cancelled, {205, 205});
    h.host.advance(kPressMs + 20);
    EXPECT_DOUBLE_EQ(h.button->xScale, 1);
    EXPECT_EQ(h.log, (std::vector<std::string>{"tap", "release"}));
}

TEST(Button, AReleaseItDoesNotHoldShrinksItButDoesNotAct) {
    ButtonHost h{{}};
    h.press();
    // Something else lets go of the touch, as a level end does.
    h.host.engine.input().setFocus(nullptr);
    h.release({200, 200});
    EXPECT_DOUBLE_EQ(h.button->xScale, 1);
    // Neither callback ran, and the list beneath did not get the release either.
    EXPECT_TRUE(h.log.empty());
}

TEST(Button, MovesAreKeptOrPassedOn) {
    for (bool pass : {false, true}) {
        SCOPED_TRACE(pass ? "passMoves" : "kept");
        ButtonHost h{{.passMoves = pass}};
        // A touch that began on nothing, so the move goes through the hit tests.
        h.host.touch(TouchPhase::Began, {-500, -500});
        h.host.touch(TouchPhase::Moved, {200, 200});
        h.host.advance(20);
        // "list other" is what the list logs for any phase but Began, so here it stands for the
        // move.
        EXPECT_EQ(h.log, pass ? std::vector<std::string>{"list other"} : std::vector<std::string>{});
    }
}

TEST(Button, ToFrontOnPress) {
    for (bool front : {false, true}) {
        ButtonHost h{{.toFront = front}};
        // Added last, this node starts in front of the button; without it the button would be the
        // last child whether or not toFront worked. It sits at 900 to stay clear of the press.
        auto& cover = h.host.engine.stage().add<Rect>(10, 10);
        cover.x = cover.y = 900;
        h.press();
        EXPECT_EQ(&h.host.engine.stage().child(h.host.engine.stage().numChildren() - 1) == h.button, front);
    }
}

// Deaf swallows every touch; a pass-through hands the touches it does not
// hold to what lies beneath, and one it holds finishes.
TEST(Button, DeafAndPassThrough) {
    // The specs hold this by reference, so a change takes effect on the next touch, even in the
    // middle of a press.
    bool off = true;
    struct Case {
        const char* what;
        ButtonSpec spec;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"deaf: swallowed, nothing beneath", {.deaf = [&off] { return off; }}, {}},
        {"pass-through: the list beneath takes it",
         {.passThrough = [&off] { return off; }},
         {"list began", "list other"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        off = true;
        ButtonHost h{c.spec};
        h.host.touch(TouchPhase::Began, {200, 200});
        h.host.advance(kPressMs + 20);
        EXPECT_DOUBLE_EQ(h.button->xScale, 1) << "no growth";
        h.release({200, 200});
        EXPECT_EQ(h.log, c.log);
    }
    // Switched off mid-press, a pass-through button still finishes the touch it holds.
    off = false;
    ButtonHost h{{.passThrough = [&off] { return off; }}};
    h.press();
    off = true;
    h.release({200, 200});
    EXPECT_EQ(h.log, (std::vector<std::string>{"tap", "release"}));
    EXPECT_DOUBLE_EQ(h.button->xScale, 1);
}

TEST(Button, TheTapMayRemoveTheButton) {
    // The callbacks are made before h exists, so they reach it through this pointer, which must be
    // set before the first touch.
    ButtonHost* self = nullptr;
    ButtonHost h{{.onTap = [&self] { self->button->removeSelf(); },
                  .onRelease = [&self] { self->log.push_back("release"); }}};
    self = &h;
    h.press();
    h.release({200, 200});
    // onRelease must still run after onTap has removed the button, so the button's code cannot
    // rely on the node once the tap is done.
    EXPECT_EQ(h.log, (std::vector<std::string>{"release"}));
}
