#pragma once
// The weekly prizes of the "Fastest Cook" board.

#include <cstdint>
#include <string>
#include <vector>

#include "Store.h"

namespace wokaroo::server {

// Gems by rank: 1st 10, 2nd 8, 3rd-5th 6, 6th-10th 3.
const std::vector<std::int64_t>& weeklyPrizes();

// Pays the week's top ten into their gem balances; a week already paid pays nothing.
AwardOutcome awardWeek(Store& store, const std::string& week, std::int64_t now);

}  // namespace wokaroo::server
