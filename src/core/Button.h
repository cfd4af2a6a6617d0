#pragma once

#include <functional>

#include "platform/display/Node.h"

namespace wok {

class Engine;

inline constexpr double kPressMs = 100;
// The press scales: most controls, and the bigger one of the result screens, the level list and
// the kitchen.
inline constexpr double kPressGrow = 1.1;
inline constexpr double kResultPressGrow = 1.2;

// How a control answers a touch: a press takes the focus and grows it to
// `grow` in 100 ms (1 keeps its size); a release or cancel shrinks it back
// and, when it holds the focus, lets go and runs onTap if the release is a tap
// (less than 32 units from the press), then onRelease.
struct ButtonSpec {
    double grow = kPressGrow;
    bool toFront = false;
    bool passMoves = false;             // moves go on to what lies beneath
    std::function<bool()> deaf;         // while true every touch is swallowed and ignored
    std::function<bool()> passThrough;  // while true a touch it does not hold goes on to what lies beneath
    std::function<void()> onTap;
    std::function<void()> onRelease;  // every release it holds, tap or not
};

void makeButton(Engine& engine, Node& node, ButtonSpec spec);
// Scales `node` to `scale` in 100 ms.
void pressScale(Engine& engine, Node& node, double scale);

}  // namespace wok
