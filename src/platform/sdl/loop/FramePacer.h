#pragma once

#include <array>
#include <functional>

#include "platform/loop/Clock.h"

namespace wok::sdl {

// Paces the frame loop to the display's refresh. Whether the present waits
// for the display is measured, never taken from the renderer's flags (the
// software renderer claims vsync and waits for nothing): presents on frames
// in a row are timed, and only presents that take a good part of a refresh
// and come a refresh apart are vsync; a quick or merely slow one is not, and
// vsync whose presents later return early is paced by the pacer after all.
// Without vsync, and on frames that present nothing, the pacer sleeps to the
// next frame's time on the platform clock, to the microsecond.
class FramePacer {
public:
    enum class Mode { Measuring, Vsync, Timed };
    using Sleep = std::function<void(double ms)>;

    FramePacer(const Clock& clock, Sleep sleep, double refreshHz = 60);

    // A present ran from startMs to endMs on the platform clock.
    void presented(double startMs, double endMs);
    // Ends the frame: sleeps out its time unless a present waited for the display.
    void wait();

    Mode mode() const { return mode_; }
    double periodMs() const { return period_; }

    // Presents timed before deciding; the first ones (start-up, first pictures) are left out.
    static constexpr int kSkipped = 2, kTimed = 8;
    // Early presents (well under a refresh after the frame began) that make vsync untrusted.
    static constexpr int kEarlyToDistrust = 8;

private:
    const Clock& clock_;
    Sleep sleep_;
    double period_;
    Mode mode_ = Mode::Measuring;
    int seen_ = 0, timed_ = 0, early_ = 0;
    std::array<double, kTimed> took_{}, apart_{};
    bool presentedThisFrame_ = false, presentedLastFrame_ = false;
    double lastEnd_ = 0;
    double next_ = -1;  // when the frame now running started, as paced
};

}  // namespace wok::sdl
