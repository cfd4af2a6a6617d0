#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/LevelRecord.h"

namespace wok {

// Reads level data the way the game uses it, for every source of level
// records (stage files, the challenge file). Flags and ids are compared as
// texts: a flag is set only by the exact text "true", and a fried egg is wanted
// unless its price is exactly the text "0". Numbers may be JSON numbers or
// decimal texts; a missing or unreadable number reads as 0. Reading never
// fails: the data validator says what is wrong with a file.
namespace LevelRecordJson {
OrderRecord order(const nlohmann::json& j);
GuideRecord guide(const nlohmann::json& j);
LevelRecord level(const nlohmann::json& j);
}  // namespace LevelRecordJson

}  // namespace wok
