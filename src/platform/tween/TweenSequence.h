#pragma once

#include <functional>
#include <variant>
#include <vector>

#include "platform/tween/Tweens.h"

namespace wok {

// One step of a sequence: a tween of the sequence's node, or a call.
using TweenStep = std::variant<TweenSpec, std::function<void()>>;

// Runs `steps` on `target` one after another, so a chain reads as one list
// (move -> rotate -> call): a tween starts when the step before it has ended,
// reading its start values then, and a call runs as soon as its turn comes.
// What is left is skipped when `owner` is gone, when the node is removed or
// when a step's tween is cancelled. A tween step's own completion runs before
// the next step, and only while that step's own owner lives.
void sequence(Tweens& tweens, Node& target, std::vector<TweenStep> steps, Owner owner = {});

}  // namespace wok
