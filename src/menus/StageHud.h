#pragma once

#include <cstdint>
#include <optional>

namespace wok {

// What the overlays ask of the stage map: its counters and its achievement
// alert. The stage map scene implements it; overlays find it by scene name.
class StageHud {
public:
    virtual ~StageHud() = default;
    // A counter given nullopt keeps its count.
    virtual void updateHud(std::optional<int64_t> coin, std::optional<int64_t> gem) = 0;
    virtual void updateAchievement(bool show) = 0;
};

}  // namespace wok
