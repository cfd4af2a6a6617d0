#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/DataValidator.h"

namespace wok {

inline constexpr int kStages = 3;
inline constexpr int kStageLevels = 36;
// "dat/stage_<stage>.json"
std::string stageFile(int stage);

namespace DataValidator {
// The level data of one stage against every rule the game and its tutorial
// rely on. unlocks: the shop's unlock level of each side dish.
std::vector<DataError> stage(int stage, const std::string& text, const std::map<std::string, int>& unlocks);
// The side dishes' unlock levels from the shop catalogue's text (empty when unreadable).
std::map<std::string, int> sideDishUnlocks(const std::string& shopText);
// The same from the catalogue's records.
std::map<std::string, int> sideDishUnlocks(const std::vector<ShopItemRecord>& shop);
}  // namespace DataValidator

}  // namespace wok
