#pragma once

namespace wok {

// Whether the fried egg can be cooked: always in free cook, on stage 1 from
// level 4 on, on every other stage.
constexpr bool friedEgg(bool isFreecook, int stage, int level) {
    if (isFreecook) return true;
    return stage != 1 || level > 3;
}

}  // namespace wok
