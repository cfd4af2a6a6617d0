/*
 * Drives a FramePacer with simulated frames on a hand-advanced clock, so no test waits in real
 * time. Each simulated frame works, presents, reports the present's start and end to the pacer and
 * then lets it wait; the pacer's sleep moves the same clock forward. The tests choose how the
 * present behaves, then check the mode the pacer settled on, the spacing of frame starts and the
 * time slept.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/loop/FramePacer.h"

using namespace wok;
using wok::sdl::FramePacer;

namespace {

constexpr double kRefresh = 1000.0 / 60;

// A loop on a manual clock: each frame works `workMs`, then presents the way `present` says.
struct Loop {
    ManualClock clock;
    double slept = 0;
    // The callback captures `this`, so a Loop has to stay where it was built. The clock and the
    // total are declared above the pacer and so exist before it.
    FramePacer pacer{clock, [this](double ms) {
                         slept += ms;
                         clock.advance(ms);
                     }};
    std::vector<double> frameStarts;

    void run(int frames, double workMs, const std::function<void(ManualClock&)>& present) {
        for (int i = 0; i < frames; ++i) {
            frameStarts.push_back(clock.nowMs());
            clock.advance(workMs);
            const double t0 = clock.nowMs();
            present(clock);
            pacer.presented(t0, clock.nowMs());
            pacer.wait();
        }
    }
};

// Waits for the display's next refresh, as a present with vsync does.
void waitsForRefresh(ManualClock& c) { c.set(std::ceil(c.nowMs() / kRefresh + 1e-9) * kRefresh); }

}  // namespace

TEST(FramePacer, TellsAPresentThatWaitsFromOneThatDoesNot) {
    const struct {
        const char* name;
        double workMs;
        std::function<void(ManualClock&)> present;
        FramePacer::Mode mode;
    } cases[] = {
        {"waits for the refresh", 2, waitsForRefresh, FramePacer::Mode::Vsync},
        {"waits, on a heavier frame", 9, waitsForRefresh, FramePacer::Mode::Vsync},
        {"returns at once (software renderer)", 2, [](ManualClock& c) { c.advance(0.3); },
         FramePacer::Mode::Timed},
        {"slow but waits for nothing", 2, [](ManualClock& c) { c.advance(7); }, FramePacer::Mode::Timed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Loop loop;
        // The present's length alone would not settle the mode: from a start on a refresh, 9 ms of
        // work leaves a vsync present of 7.67 ms, close to the 7 ms one that waits for nothing.
        loop.run(FramePacer::kSkipped + FramePacer::kTimed + 4, c.workMs, c.present);
        EXPECT_EQ(loop.pacer.mode(), c.mode);
    }
}

TEST(FramePacer, WithoutVsyncSleepsFramesToSixtyAHertzNotToWholeMilliseconds) {
    Loop loop;
    loop.run(FramePacer::kSkipped + FramePacer::kTimed + 130, 2, [](ManualClock& c) { c.advance(0.3); });
    ASSERT_EQ(loop.pacer.mode(), FramePacer::Mode::Timed);
    const size_t n = loop.frameStarts.size();
    // The last 120 frames: exactly 60 a second, the sleep taking what work and present left.
    EXPECT_NEAR((loop.frameStarts[n - 1] - loop.frameStarts[n - 121]) / 120, kRefresh, 1e-6);
    // Work and present take 2.3 ms, which leaves about 14.37 ms of sleep a frame.
    EXPECT_GT(loop.slept, 100 * (kRefresh - 2.3));
}

TEST(FramePacer, VsyncFramesSleepNotButAFrameThatPresentsNothingStillTakesARefresh) {
    Loop loop;
    loop.run(FramePacer::kSkipped + FramePacer::kTimed + 4, 2, waitsForRefresh);
    ASSERT_EQ(loop.pacer.mode(), FramePacer::Mode::Vsync);
    const double before = loop.slept;
    loop.run(5, 2, waitsForRefresh);
    EXPECT_EQ(loop.slept, before);
    // A frame that drew nothing new: no present waits, so the pacer does.
    const double t0 = loop.clock.nowMs();
    // wait() runs here with no presented() before it: 1 ms after the last refresh, 15.67 ms are
    // still to be slept.
    loop.clock.advance(1);
    loop.pacer.wait();
    EXPECT_NEAR(loop.clock.nowMs() - t0, kRefresh, 1e-6);
}

TEST(FramePacer, VsyncThatStopsWaitingIsPacedAndThenNoLongerTrusted) {
    Loop loop;
    loop.run(FramePacer::kSkipped + FramePacer::kTimed + 4, 2, waitsForRefresh);
    ASSERT_EQ(loop.pacer.mode(), FramePacer::Mode::Vsync);
    loop.run(40, 2, [](ManualClock& c) { c.advance(0.3); });
    // The 30 intervals begin at the tenth of the 40 new frames, which leaves nine for the
    // changeover.
    const size_t n = loop.frameStarts.size();
    EXPECT_NEAR((loop.frameStarts[n - 1] - loop.frameStarts[n - 31]) / 30, kRefresh, 1e-6);
    EXPECT_EQ(loop.pacer.mode(), FramePacer::Mode::Timed);
}

TEST(FramePacer, AFrameLongerThanTwoRefreshesRestartsTheCountInsteadOfRushingToCatchUp) {
    Loop loop;
    loop.run(FramePacer::kSkipped + FramePacer::kTimed + 4, 2, [](ManualClock& c) { c.advance(0.3); });
    // 200 ms is twelve refreshes. Were they owed, the next frame would not sleep at all; with the
    // count restarted its 2 ms of work leave 14.67 ms, above the bound of 13.67.
    loop.run(1, 200, [](ManualClock&) {});
    const double slept = loop.slept;
    loop.run(1, 2, [](ManualClock&) {});
    // The frame after the long one still waits most of a refresh.
    EXPECT_GT(loop.slept - slept, kRefresh - 3);
}
