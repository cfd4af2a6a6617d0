#pragma once

#include <vector>

#include "platform/display/Node.h"
#include "platform/loop/Ref.h"

namespace wok {

class Engine;

// The progress ring over the wok during a stir step: 360 segments filling
// clockwise from twelve o'clock over a white disc, under the timer picture.
class StirCounter {
public:
    static constexpr int kSegments = 360;

    // Builds the ring, hidden, in a new group under `parent`.
    Group& create(Engine& engine, Node& parent);
    // Shows the ring with the first segmentsFor(percent) segments green.
    void start(double percent);
    // Hides the ring and makes every segment transparent.
    void reset();
    void free() {}

    Group* group() const { return group_.get(); }
    // Segments coloured so far.
    int coloured() const;

    // percent / 100 x 360 rounded, halves up, within 0..360.
    static int segmentsFor(double percent);

private:
    Ref<Group> group_;
    std::vector<Ref<Line>> segments_;
};

}  // namespace wok
