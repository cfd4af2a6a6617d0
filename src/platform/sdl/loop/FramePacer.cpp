#include "platform/sdl/loop/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace wok::sdl {

FramePacer::FramePacer(const Clock& clock, Sleep sleep, double refreshHz)
    : clock_(clock), sleep_(std::move(sleep)), period_(1000.0 / (refreshHz > 0 ? refreshHz : 60)) {}

namespace {
double median(std::array<double, FramePacer::kTimed> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}
}  // namespace

void FramePacer::presented(double startMs, double endMs) {
    presentedThisFrame_ = true;
    const double apart = endMs - lastEnd_;
    const bool inARow = presentedLastFrame_;
    lastEnd_ = endMs;
    if (mode_ != Mode::Measuring || !inARow || seen_++ < kSkipped) return;
    took_[size_t(timed_)] = endMs - startMs;
    apart_[size_t(timed_)] = apart;
    if (++timed_ < kTimed) return;
    // A present that waits for the display takes what is left of a refresh (most of it on a
    // light frame), and frames in a row then end a refresh apart.
    const bool waits = median(took_) >= period_ / 4 && std::abs(median(apart_) - period_) <= period_ / 5;
    mode_ = waits ? Mode::Vsync : Mode::Timed;
}

void FramePacer::wait() {
    const double now = clock_.nowMs();
    bool waited = presentedThisFrame_ && mode_ != Mode::Timed;
    const bool inARow = presentedLastFrame_ && presentedThisFrame_;
    presentedLastFrame_ = presentedThisFrame_;
    presentedThisFrame_ = false;
    if (waited && mode_ == Mode::Vsync && inARow && now - next_ < period_ * 3 / 4) {
        // Vsync that stopped waiting (a display that lets some presents through): this frame is
        // paced here, and a run of them ends the trust. After a frame that presented nothing
        // the display's refresh is anywhere in the frame, so only presents in a row are judged.
        waited = false;
        if (++early_ >= kEarlyToDistrust) mode_ = Mode::Timed;
    } else if (waited && early_ > 0) {
        --early_;
    }
    if (waited) {
        // The present kept time: the next frame starts now, and if it presents nothing it still takes a
        // refresh.
        next_ = now;
        return;
    }
    next_ = (next_ < 0 ? now : next_) + period_;
    // Behind by more than a frame (a long frame, a suspend): start counting again from now.
    if (next_ < now - period_) next_ = now;
    if (next_ > now) sleep_(next_ - now);
}

}  // namespace wok::sdl
