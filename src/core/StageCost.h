#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DataValidator.h"

namespace wok {

// The price of unlocking a stage: entry n of "dat/stage_cost.json".
struct StageCostRecord {
    int64_t coin = 0;
    int64_t gem = 0;
};

inline constexpr const char* kStageCostFile = "dat/stage_cost.json";

// The prices by stage number (index 0 is stage 1, never read); nullopt when
// the text breaks a rule of DataValidator::stageCost.
std::optional<std::vector<StageCostRecord>> parseStageCost(const std::string& text);

namespace DataValidator {
// One entry per stage, each with whole numbers >= 0 as `coin` and `gem`.
std::vector<DataError> stageCost(const std::string& text);
}  // namespace DataValidator

}  // namespace wok
