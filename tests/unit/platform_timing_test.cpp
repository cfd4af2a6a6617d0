/*
 * Checks the engine's clock and what runs on it: timers, frame listeners, tweens, tween sequences
 * and scene fades. Each test starts something on a TestHost, lets time pass with advance or with
 * single frames of a given length, and compares values and callback logs. Nothing runs between
 * frames, yet a timer callback sees its own due time as now, and what it starts counts from there.
 * Lifetimes are the other theme: callbacks are tied to an owner through its life token, and tweens
 * to their node.
 */
#include <gtest/gtest.h>

#include "platform/loop/Pollable.h"
#include "platform/test/TestHost.h"
#include "platform/tween/TweenSequence.h"

using namespace wok;

TEST(Timers, FireInTimeOrderAtTheirOwnDueTimes) {
    TestHost h;
    std::vector<std::pair<std::string, double>> log;
    auto& t = h.engine.timers();
    const double t0 = h.engine.now();
    t.after(50, [&] { log.push_back({"b", h.engine.now() - t0}); });
    t.after(10, [&] { log.push_back({"a", h.engine.now() - t0}); });
    t.every(20, 3, [&](const TimerEvent& e) {
        log.push_back({"r" + std::to_string(e.count), h.engine.now() - t0});
    });
    // The timers were made out of order and several can fall due in one frame. They must still run
    // sorted by due time, and now inside a callback must read that time rather than the frame's
    // end. The repeating one stops after its 3 runs.
    h.advance(100);
    const std::vector<std::pair<std::string, double>> want = {
        {"a", 10}, {"r1", 20}, {"r2", 40}, {"b", 50}, {"r3", 60}};
    ASSERT_EQ(log.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(log[i].first, want[i].first);
        EXPECT_NEAR(log[i].second, want[i].second, 1e-6);
    }
}

TEST(Timers, ChainedTimersKeepExactPeriods) {
    TestHost h;
    const double t0 = h.engine.now();
    std::vector<double> at;
    // The function starts itself again by name and writes to locals captured by reference, so
    // these must stay in scope while the host advances.
    std::function<void()> tick = [&] {
        at.push_back(h.engine.now() - t0);
        if (at.size() < 5) h.engine.timers().after(100, tick);
    };
    h.engine.timers().after(100, tick);
    h.advance(1000);
    ASSERT_EQ(at.size(), 5u);
    // Each timer counts from the due time of the one that started it, so lateness within a frame
    // does not add up: 100, 200 and so on up to 500.
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 100.0 * (i + 1), 1e-6);
}

TEST(Timers, PauseKeepsTimeLeftInThePeriod) {
    TestHost h;
    int fired = 0;
    // A count of 0 repeats without end.
    auto id = h.engine.timers().every(1000, 0, [&](const TimerEvent&) { ++fired; });
    h.advance(700);
    h.engine.timers().pause(id);
    // 700 of the 1000 ms are used up, and the 300 left are kept however long the pause lasts.
    EXPECT_NEAR(h.engine.timers().remaining(id), 300, 1e-6);
    h.advance(5000);
    EXPECT_EQ(fired, 0);
    h.engine.timers().resume(id);
    // One millisecond short of the 300 left; the next step crosses it. After that the timer is
    // back to full periods.
    h.advance(299);
    EXPECT_EQ(fired, 0);
    h.advance(2);
    EXPECT_EQ(fired, 1);
    h.advance(1000);
    EXPECT_EQ(fired, 2);
}

TEST(Timers, CancelInsideCallbackAndOwnerLifetime) {
    TestHost h;
    int fired = 0;
    // Declared before the timer is made and captured by reference, because the callback needs a
    // handle that exists only once every has returned.
    TimerHandle id;
    id = h.engine.timers().every(10, 0, [&](const TimerEvent& e) {
        ++fired;
        if (e.count == 3) h.engine.timers().cancel(id);
    });
    // Long enough for some 20 runs, so stopping at 3 is the work of the cancel inside the
    // callback.
    h.advance(200);
    EXPECT_EQ(fired, 3);

    auto owner = std::make_unique<Group>();
    bool late = false;
    h.engine.timers().after(
        50, [&] { late = true; }, owner->lifeToken());
    // The owner ends before the 50 ms are over, so the timer has to drop its callback.
    owner.reset();
    h.advance(100);
    EXPECT_FALSE(late);

    // An owner already gone when the timer is made is gone all the same.
    const std::weak_ptr<LifeToken> gone = std::make_unique<Group>()->lifeToken();
    // The Group behind this token died at the end of its own statement. An expired token must not
    // be taken for having no owner, or the callback would run.
    h.engine.timers().after(
        50, [&] { late = true; }, gone);
    h.advance(100);
    EXPECT_FALSE(late);
}

TEST(Timers, ZeroDelayRunsNextFrameNotInALoop) {
    TestHost h;
    int ticks = 0;
    // A period of zero is due again as soon as it has run. Without a limit of one run a frame, the
    // first frame would never end.
    h.engine.timers().every(0, 0, [&](const TimerEvent&) { ++ticks; });
    h.frame();
    h.frame();
    h.frame();
    EXPECT_EQ(ticks, 3);  // once per frame
}

TEST(FrameListeners, RunEveryFrameAndEndWithOwner) {
    TestHost h;
    int calls = 0, next = 0;
    auto owner = std::make_unique<Group>();
    h.engine.addFrameListener([&](double) { ++calls; }, owner->lifeToken());
    h.engine.nextFrame([&] { ++next; });
    // Exactly three frames at 60 a second: the listener runs in each, the nextFrame callback only
    // in the first.
    h.advance(1000.0 / 60 * 3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(next, 1);
    owner.reset();
    h.frame();
    EXPECT_EQ(calls, 3);
}

TEST(Engine, ResumeGivesAZeroDelta) {
    TestHost h;
    double moved = 0;
    h.engine.addFrameListener([&](double dt) { moved += dt; });
    h.engine.suspend();
    // The listener gets none of this time, and none of the jump after the resume either. Only the
    // 10 ms of the last frame count.
    h.frame(5000);
    h.engine.resume();
    h.frame(5000);  // the frame right after the resume
    EXPECT_EQ(moved, 0);
    h.frame(10);
    EXPECT_NEAR(moved, 10, 1e-9);
}

// What a frame reads in (touches, service answers) happened by the frame's
// end: a timer or tween started there counts from that time, not from the
// frame's start. A timer runs at its own due time and a frame listener at the
// frame's end; what they start counts from there too. Frames of 20 ms; each
// starter runs in the frame from 20 to 40 ms.
TEST(Timing, WhatAStarterStartsCountsFromWhenItRan) {
    enum class Starter { Touch, Answer, Timer, Listener };
    enum class Kind { Timer, Tween };
    struct Case {
        const char* name;
        Starter starter;
        Kind kind;
        double startedAt, doneAt;  // ms from the first frame
    };
    // Stands in for a service whose answer comes in while the frame polls: it hands over the
    // callback once and then stays silent.
    struct Answer : Pollable {
        std::function<void()> arrive;
        void poll(double) override {
            if (auto f = std::move(arrive)) {
                // A moved-from function may still hold something, so it is cleared by hand. Doing
                // this before the call keeps a callback set during it from being wiped.
                arrive = nullptr;
                f();
            }
        }
    };
    // A timer started at 30 runs at 230 sharp. A tween started at 30 also ends at 230, but that
    // lies in the frame from 220 to 240, and its completion sees the frame's end.
    const Case cases[] = {
        {"a 200 ms timer from a touch", Starter::Touch, Kind::Timer, 40, 240},
        {"a 200 ms tween from a touch", Starter::Touch, Kind::Tween, 40, 240},
        {"a 200 ms timer from a service answer", Starter::Answer, Kind::Timer, 40, 240},
        {"a 200 ms tween from a service answer", Starter::Answer, Kind::Tween, 40, 240},
        {"a 200 ms timer from a timer due at 30", Starter::Timer, Kind::Timer, 30, 230},
        // Done at 230, seen at the end of the frame that holds it.
        {"a 200 ms tween from a timer due at 30", Starter::Timer, Kind::Tween, 30, 240},
        {"a 200 ms timer from a frame listener", Starter::Listener, Kind::Timer, 40, 240},
        {"a 200 ms tween from a frame listener", Starter::Listener, Kind::Tween, 40, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost h;
        const double t0 = h.engine.now();
        auto& pad = h.engine.stage().add<Rect>(100, 100);
        pad.x = pad.y = 100;
        double startedAt = -1, doneAt = -1;
        bool started = false;
        auto start = [&] {
            // The frame listener calls this on every frame, but only the first call may count.
            if (started) return;
            started = true;
            startedAt = h.engine.now() - t0;
            auto done = [&] { doneAt = h.engine.now() - t0; };
            if (c.kind == Kind::Timer) h.engine.timers().after(200, done);
            else h.engine.tweens().to(pad, {.to = {{Prop::Alpha, 0}}, .time = 200, .onComplete = done});
        };
        Answer answer;
        h.engine.addPollable(&answer);
        // An empty first frame, so that the next one covers 20 to 40 ms and a start counted from
        // the frame's beginning would show as 20.
        h.frame(20);
        switch (c.starter) {
            case Starter::Touch:
                pad.onTouch = [&](Node&, const TouchEvent&) {
                    start();
                    return true;
                };
                h.engine.input().pushTouch(TouchPhase::Began, 100, 100);
                break;
            case Starter::Answer: answer.arrive = start; break;
            // Made at 20 ms, so due at 30, in the middle of the next frame.
            case Starter::Timer: h.engine.timers().after(10, start); break;
            case Starter::Listener: h.engine.addFrameListener([&](double) { start(); }); break;
        }
        h.frame(20);
        EXPECT_EQ(startedAt, c.startedAt);
        while (doneAt < 0 && h.engine.now() - t0 < 1000) h.frame(20);
        // doneAt is still -1 if the loop gave up at 1000 ms, so a callback that never comes fails
        // here instead of hanging the test.
        EXPECT_EQ(doneAt, c.doneAt);
        // The host holds only a pointer, and answer is destroyed before h at the end of the round,
        // so it has to be taken out first.
        h.engine.removePollable(&answer);
    }
}

TEST(Timing, ATouchPausesATweenAtTheTouchsTime) {
    TestHost h;
    auto& pad = h.engine.stage().add<Rect>(100, 100);
    pad.x = pad.y = 100;
    const TweenHandle tw = h.engine.tweens().to(pad, {.to = {{Prop::X, 300}}, .time = 200});
    // The result of pause doubles as the claim on the touch.
    pad.onTouch = [&](Node&, const TouchEvent&) { return h.engine.tweens().pause(tw); };
    h.frame(20);
    // Read in by the frame from 20 to 40 ms, so it counts as happening at 40. The tween has then
    // gone 40 / 200 of the way from 100 to 300, which is 140, and the 100 ms that follow add
    // nothing.
    h.engine.input().pushTouch(TouchPhase::Began, 140, 100);
    h.frame(20);
    h.frame(100);
    EXPECT_NEAR(pad.x, 140, 1e-9) << "it ran up to the touch, 40 ms";
}

// Ten frames of 0.1 ms add up to just under 1 ms.
TEST(Timing, ThingsOf1MsEndOnTheTenthFrameOf0Point1Ms) {
    enum class Kind { Timer, Tween, SceneFade };
    for (const Kind kind : {Kind::Timer, Kind::Tween, Kind::SceneFade}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TestHost h;
        auto& n = h.engine.stage().add<Rect>(10, 10);
        bool done = false;
        auto& scenes = h.engine.scenes();
        switch (kind) {
            case Kind::Timer: h.engine.timers().after(1, [&] { done = true; }); break;
            case Kind::Tween:
                h.engine.tweens().to(n,
                                     {.to = {{Prop::X, 100}}, .time = 1, .onComplete = [&] { done = true; }});
                break;
            case Kind::SceneFade:
                scenes.registerScene("A", [] { return std::make_unique<Scene>(); });
                scenes.gotoScene("A",
                                 SceneOptions{.fadeMs = 1});  // no scene before it: all of it fades it in
                // The switch is queued until a frame runs. A frame of no length carries it out
                // without using up any of the fade, so the ten frames below have the full 1 ms to
                // cover.
                h.frame(0);
                break;
        }
        // 0.1 has no exact binary form, so the sum falls short of 1 by a rounding error. An end
        // test without tolerance would need an eleventh frame.
        for (int i = 0; i < 10; ++i) h.frame(0.1);
        // A fade has no callback here, so its end is read from the scene manager and from the view
        // being fully opaque.
        if (kind == Kind::SceneFade) done = !scenes.transitioning() && scenes.current()->view().alpha == 1;
        EXPECT_TRUE(done);
    }
}

TEST(Tweens, StartValuesAreReadAfterTheDelay) {
    TestHost h;
    auto& n = h.engine.stage().add<Rect>(10, 10);
    h.engine.tweens().to(n, {.to = {{Prop::X, 100}}, .time = 100, .delay = 100});
    h.advance(50);
    n.x = 50;  // moved during the delay: the tween starts from here
    h.advance(100);
    // At 150 ms the tween is half through its own 100 ms, so x lies midway between 50 and 100. A
    // start value read at creation would give 50.
    EXPECT_NEAR(n.x, 75, 1e-6);
    h.advance(100);
    EXPECT_EQ(n.x, 100);
}

TEST(Tweens, AFrameThatTakesNoTimeMovesNothing) {
    TestHost h;
    auto& n = h.engine.stage().add<Rect>(10, 10);
    h.engine.tweens().to(n, {.to = {{Prop::X, 100}}, .time = 100});
    h.advance(50);
    // Frames without length must neither move the node nor upset the tween's progress.
    for (int i = 0; i < 5; ++i) h.frame(0);
    EXPECT_NEAR(n.x, 50, 1e-6);
}

TEST(Tweens, CompletionsRunInCreationOrderAndRemovalSkipsThem) {
    TestHost h;
    std::vector<int> order;
    auto& a = h.engine.stage().add<Rect>(10, 10);
    auto& b = h.engine.stage().add<Rect>(10, 10);
    auto& c = h.engine.stage().add<Rect>(10, 10);
    // Made for b first, so that the order of creation differs from the order of the nodes in the
    // tree.
    h.engine.tweens().to(b,
                         {.to = {{Prop::Alpha, 0}}, .time = 100, .onComplete = [&] { order.push_back(2); }});
    h.engine.tweens().to(a,
                         {.to = {{Prop::Alpha, 0}}, .time = 100, .onComplete = [&] { order.push_back(1); }});
    h.engine.tweens().to(c,
                         {.to = {{Prop::Alpha, 0}}, .time = 100, .onComplete = [&] { order.push_back(3); }});
    // The tween of a removed node is dropped without its completion, so 3 is missing below and no
    // tween is left over.
    c.removeSelf();
    h.advance(200);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_EQ(h.engine.tweens().count(), 0u);
}

TEST(Tweens, TagPauseIsStickyForNewTweens) {
    TestHost h;
    auto& n = h.engine.stage().add<Rect>(10, 10);
    auto& tw = h.engine.tweens();
    tw.to(n, {.to = {{Prop::X, 100}}, .time = 100, .tag = "anim"});
    h.advance(50);
    // Stops the tween that is running at x = 50 and also holds the tag itself, so the one made
    // next under this tag waits at its start. The tween tagged "other" is not touched.
    tw.pauseTag("anim");
    tw.to(n, {.to = {{Prop::Y, 100}}, .time = 100, .tag = "anim"});  // created while paused
    tw.to(n, {.to = {{Prop::Rotation, 90}}, .time = 100, .tag = "other"});
    h.advance(500);
    EXPECT_NEAR(n.x, 50, 1e-6);
    EXPECT_EQ(n.y, 0);
    EXPECT_EQ(n.rotation, 90);
    tw.resumeTag("anim");
    // Half a duration after the resume: x covers the 50 it still had to go, y the first half of
    // its way.
    h.advance(50);
    EXPECT_NEAR(n.x, 100, 1e-6);
    EXPECT_NEAR(n.y, 50, 1e-6);
}

TEST(Tweens, PauseRunningLeavesLaterTweensAlone) {
    TestHost h;
    auto& n = h.engine.stage().add<Rect>(10, 10);
    auto& tw = h.engine.tweens();
    tw.to(n, {.to = {{Prop::X, 100}}, .time = 100, .tag = "pulse"});
    // Stops only the tweens that exist now. The tag is not held, so the y tween made next under
    // the same tag runs at once.
    tw.pauseRunning("pulse");
    tw.to(n, {.to = {{Prop::Y, 100}}, .time = 100, .tag = "pulse"});
    h.advance(50);
    EXPECT_EQ(n.x, 0);
    EXPECT_NEAR(n.y, 50, 1e-6);
    tw.resumeRunning("pulse");
    h.advance(100);
    EXPECT_EQ(n.x, 100);
}

TEST(Tweens, HandleOwnerAndIterations) {
    TestHost h;
    auto& n = h.engine.stage().add<Rect>(10, 10);
    auto& m = h.engine.stage().add<Rect>(10, 10);
    auto& tw = h.engine.tweens();
    auto id = tw.to(n, {.to = {{Prop::X, 100}}, .time = 100});
    tw.to(m, {.to = {{Prop::X, 100}}, .time = 100});
    h.advance(20);
    tw.pause(id);
    // For pauseOwner and cancelOwner the owner is the node being moved, here m.
    tw.pauseOwner(m);
    h.advance(100);
    EXPECT_NEAR(n.x, 20, 1e-6);
    EXPECT_NEAR(m.x, 20, 1e-6);
    tw.resume(id);
    // Cancelling leaves m where it stands, at 20, without jumping to the end. n still has 80 ms to
    // run and reaches 100.
    tw.cancelOwner(m);
    h.advance(100);
    EXPECT_EQ(n.x, 100);
    EXPECT_NEAR(m.x, 20, 1e-6);

    int done = 0;
    auto& k = h.engine.stage().add<Rect>(10, 10);
    tw.to(k, {.to = {{Prop::XScale, 2}}, .time = 100, .iterations = 3, .onComplete = [&] { ++done; }});
    h.advance(250);
    EXPECT_EQ(done, 0);
    // At 250 ms the third round is half done. Each round goes from 1 to 2 again, which gives 1.5;
    // rounds that built on one another would be past 2.
    EXPECT_NEAR(k.xScale, 1.5, 1e-6);  // restarted from the start value
    // Takes the total to 310 ms, past the 300 of the three rounds. The completion comes once for
    // all of them, not once a round.
    h.advance(60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(k.xScale, 2);
}

TEST(Tweens, ACompletionRunsOnlyWhileItsOwnerLives) {
    struct Case {
        const char* name;
        bool ownerGoneFirst;  // before the tween is made
        bool ownerGoesMidway;
        bool earlierCompletionEndsIt;  // a completion of the same frame ends the owner
        bool wantCalled;
    };
    const Case cases[] = {
        {"owner alive at the end", false, false, false, true},
        {"owner gone half-way", false, true, false, false},
        {"owner gone before the tween", true, false, false, false},
        {"owner ended by an earlier completion of the frame", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost h;
        auto& n = h.engine.stage().add<Rect>(10, 10);
        auto owner = std::make_unique<Group>();
        // The token does not keep the owner alive, so it can be held here and still run out when
        // the owner is reset.
        const auto token = owner->lifeToken();
        if (c.ownerGoneFirst) owner.reset();
        // Made before the tween under test and just as long, so both end in one frame and this
        // completion runs first. The owner must therefore be checked right before each completion,
        // not once for the frame.
        if (c.earlierCompletionEndsIt)
            h.engine.tweens().to(n,
                                 {.to = {{Prop::Y, 10}}, .time = 100, .onComplete = [&] { owner.reset(); }});
        bool called = false;
        h.engine.tweens().to(
            n, {.to = {{Prop::X, 100}}, .time = 100, .onComplete = [&] { called = true; }, .owner = token});
        h.advance(50);
        if (c.ownerGoesMidway) owner.reset();
        h.advance(100);
        EXPECT_EQ(called, c.wantCalled);
        EXPECT_EQ(n.x, 100) << "the node is not the owner: it still ends where it was sent";
        EXPECT_EQ(h.engine.tweens().count(), 0u);
    }
}

TEST(TweenSequence, StepsRunInOrderEachFromWhereTheOneBeforeEnded) {
    TestHost h;
    auto& n = h.engine.stage().add<Rect>(10, 10);
    std::vector<std::string> log;
    // The move takes 0 to 100 ms, the turn 100 to 300 and the last move 300 to 400; the calls
    // between them take no time. With delta set, the 20 is added to where x stands, so the last
    // move ends at 120.
    sequence(h.engine.tweens(), n,
             {TweenSpec{.to = {{Prop::X, 100}}, .time = 100, .onComplete = [&] { log.push_back("moved"); }},
              [&] { log.push_back("call " + std::to_string(int(n.x))); },
              TweenSpec{.to = {{Prop::Rotation, 90}}, .time = 200},
              TweenSpec{.to = {{Prop::X, 20}}, .time = 100, .delta = true}, [&] { log.push_back("end"); }});
    EXPECT_TRUE(log.empty()) << "nothing runs before the first step ends";
    h.advance(50);
    EXPECT_NEAR(n.x, 50, 1e-6);
    EXPECT_EQ(n.rotation, 0) << "the rotation waits for the move";
    // 200 ms in all: the move's own completion came before the call that follows it, and the turn
    // is half done.
    h.advance(150);
    EXPECT_EQ(log, (std::vector<std::string>{"moved", "call 100"}));
    EXPECT_NEAR(n.rotation, 45, 1e-6);
    // 350 ms in all: the turn is over and half of the added 20 has been covered.
    h.advance(150);
    EXPECT_EQ(n.rotation, 90);
    EXPECT_NEAR(n.x, 110, 1e-6) << "the last move starts from the first one's end";
    h.advance(100);
    EXPECT_EQ(n.x, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"moved", "call 100", "end"}));
}

TEST(TweenSequence, WhatIsLeftIsSkippedOnceTheOwnerOrTheNodeIsGone) {
    enum class End { none, ownerMidTween, ownerInACall, nodeRemoved, tweenCancelled };
    struct Case {
        const char* name;
        End end;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"runs to the end", End::none, {"first", "second", "third"}},
        {"owner gone during the tween", End::ownerMidTween, {"first"}},
        {"owner ended by a call", End::ownerInACall, {"first", "second"}},
        {"node removed", End::nodeRemoved, {"first"}},
        {"the tween cancelled", End::tweenCancelled, {"first"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost h;
        auto& n = h.engine.stage().add<Rect>(10, 10);
        auto owner = std::make_unique<Group>();
        std::vector<std::string> log;
        // The call steps log their names around one tween of 100 ms, so the log shows how far the
        // sequence got.
        sequence(h.engine.tweens(), n,
                 {[&] { log.push_back("first"); }, TweenSpec{.to = {{Prop::X, 100}}, .time = 100},
                  [&] {
                      log.push_back("second");
                      // The third step is a call right behind this one, with no tween between
                      // them, so the owner has to be checked before each call.
                      if (c.end == End::ownerInACall) owner.reset();
                  },
                  [&] { log.push_back("third"); }},
                 owner->lifeToken());
        h.advance(50);
        // All three endings fall half-way through the tween. Removing the node or cancelling the
        // tween means it never completes, and with that nothing sets off the next step.
        if (c.end == End::ownerMidTween) owner.reset();
        if (c.end == End::nodeRemoved) n.removeSelf();
        if (c.end == End::tweenCancelled) h.engine.tweens().cancelAll();
        // Long enough to end the tween and run both calls if nothing had stopped them.
        h.advance(100);
        EXPECT_EQ(log, c.want);
    }
}
