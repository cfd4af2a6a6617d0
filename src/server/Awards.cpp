#include "Awards.h"

namespace wokaroo::server {

const std::vector<std::int64_t>& weeklyPrizes() {
  static const std::vector<std::int64_t> prizes = {10, 8, 6, 6, 6, 3, 3, 3, 3, 3};
  return prizes;
}

AwardOutcome awardWeek(Store& store, const std::string& week, std::int64_t now) {
  return store.awardPeriod("Fastest Cook", week, weeklyPrizes(), now);
}

}  // namespace wokaroo::server
