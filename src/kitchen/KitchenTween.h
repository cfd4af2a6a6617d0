#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/tween/Tweens.h"

namespace wok {

// A tween of `to` over `ms`, tagged `tag` unless it is empty.
inline TweenSpec tweenSpec(std::vector<std::pair<Prop, double>> to, double ms, std::string tag = {}) {
    TweenSpec s;
    s.to = std::move(to);
    s.time = ms;
    s.tag = std::move(tag);
    return s;
}

}  // namespace wok
