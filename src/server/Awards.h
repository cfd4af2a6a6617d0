#pragma once
// The weekly prizes of the "Fastest Cook" board.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Store.h"

namespace wokaroo::server {

// Gems by rank: 1st 10, 2nd 8, 3rd-5th 6, 6th-10th 3.
const std::vector<std::int64_t>& weeklyPrizes();

// Why the week cannot be paid at time now (it does not exist or has not ended), or nothing.
std::optional<std::string> awardRefusal(const std::string& week, std::int64_t now);

// Pays the week's top ten into their gem balances; a week already paid pays nothing.
AwardOutcome awardWeek(Store& store, const std::string& week, std::int64_t now);

}  // namespace wokaroo::server
