/*
 * Holds the weekly prize list and pays it through the store; awardRefusal is to be asked first,
 * since awardWeek itself makes no such check.
 */
#include "Awards.h"

#include "Week.h"

namespace wokaroo::server {

const std::vector<std::int64_t>& weeklyPrizes() {
    static const std::vector<std::int64_t> prizes = {10, 8, 6, 6, 6, 3, 3, 3, 3, 3};
    return prizes;
}

std::optional<std::string> awardRefusal(const std::string& week, std::int64_t now) {
    const auto start = isoWeekStart(week);
    if (!start) return "no such week: " + week;
    // A week starting at 1000000 ends at 1604800, and that second is already payable.
    if (now < *start + 7 * 24 * 3600) return "week " + week + " has not ended";
    return std::nullopt;
}

AwardOutcome awardWeek(Store& store, const std::string& week, std::int64_t now) {
    return store.awardPeriod("Fastest Cook", week, weeklyPrizes(), now);
}

}  // namespace wokaroo::server
