#pragma once

#include <functional>

#include "platform/display/Node.h"

namespace wok {

class Engine;

// How a menu control answers a touch: press grows it (1 keeps its size) and
// takes the focus; release or cancel shrinks it back and, when the release is
// a tap (less than 32 units from the press), runs onTap.
struct ButtonSpec {
    double grow = 1.1;
    bool toFront = false;
    bool passMoves = false;           // moves go on to what lies beneath
    std::function<bool()> deaf;       // while true every touch is swallowed and ignored
    std::function<void()> onTap;
};

inline constexpr double kPressMs = 100;

void makeButton(Engine& engine, Node& node, ButtonSpec spec);
// Scales `node` to `scale` in 100 ms.
void pressScale(Engine& engine, Node& node, double scale);

}  // namespace wok
