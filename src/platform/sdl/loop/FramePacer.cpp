#include "platform/sdl/loop/FramePacer.h"

#include <algorithm>

namespace wok::sdl {

FramePacer::FramePacer(const Clock& clock, Sleep sleep, double refreshHz)
    : clock_(clock), sleep_(std::move(sleep)), period_(1000.0 / (refreshHz > 0 ? refreshHz : 60)) {}

void FramePacer::presented(double startMs, double endMs) {
    presentedThisFrame_ = true;
    if (mode_ != Mode::Measuring) return;
    if (seen_++ < kSkipped) return;
    took_[size_t(seen_ - kSkipped - 1)] = endMs - startMs;
    if (seen_ < kSkipped + kTimed) return;
    std::nth_element(took_.begin(), took_.begin() + kTimed / 2, took_.end());
    // A present that waits for the display takes what is left of a refresh, most of it on a light frame.
    mode_ = took_[kTimed / 2] >= period_ / 4 ? Mode::Vsync : Mode::Timed;
}

void FramePacer::wait() {
    const double now = clock_.nowMs();
    const bool waited = presentedThisFrame_ && mode_ != Mode::Timed;
    presentedThisFrame_ = false;
    if (waited) {
        // The present kept time; a frame that then presents nothing still takes a refresh.
        next_ = now + period_;
        return;
    }
    next_ = next_ < 0 ? now + period_ : next_ + period_;
    // Behind by more than a frame (a long frame, a suspend): start counting again from now.
    if (next_ < now - period_) next_ = now;
    if (next_ > now) sleep_(next_ - now);
}

}  // namespace wok::sdl
