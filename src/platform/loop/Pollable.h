#pragma once

namespace wok {

// A service that needs a slice of the loop each frame (network, audio
// completions, adverts). The engine polls every registered service at the
// start of a frame, before timers, so their callbacks run on the loop thread.
class Pollable {
public:
    virtual ~Pollable() = default;
    virtual void poll(double nowMs) = 0;
};

}  // namespace wok
