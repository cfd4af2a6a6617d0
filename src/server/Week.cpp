/*
 * Converts between Unix seconds and ISO week ids using whole days since 1970-01-01. isoWeekId
 * finds the Thursday of the week, whose civil year is the year of the id; isoWeekStart goes the
 * other way and confirms its result by converting it back.
 */
#include "Week.h"

#include <chrono>
#include <cstdio>

namespace wokaroo::server {

namespace {

constexpr std::int64_t kDay = 86400;

// Days since 1970-01-01 to civil year (proleptic Gregorian).
std::int64_t civilYear(std::int64_t days) {
    // Moves day 0 to March 1st of year 0, so a leap day falls at the end of its year.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year but belong to the next civil one.
    return yoe + era * 400 + (month <= 2 ? 1 : 0);
}

// Days since 1970-01-01 of January 1st of the year.
std::int64_t januaryFirst(std::int64_t y) {
    // For 1970 the era is 4 and yoe 369, so doe is 135080 and the result 0.
    y -= 1;  // March-based year of January 1st
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = 306;  // January 1st counted from March 1st
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Rounds down where plain division rounds towards zero: second -1 belongs to day -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

std::int64_t SystemClock::nowSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string isoWeekId(std::int64_t unixSeconds) {
    const std::int64_t days = floorDiv(unixSeconds, kDay);
    const std::int64_t mondayBased = ((days + 3) % 7 + 7) % 7;  // 1970-01-01 was a Thursday
    // Friday 2027-01-01 has its Thursday on 2026-12-31, 364 days after January 1st, which gives
    // 2026-W53.
    const std::int64_t thursday = days - mondayBased + 3;
    const std::int64_t year = civilYear(thursday);
    const std::int64_t week = (thursday - januaryFirst(year)) / 7 + 1;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04lld-W%02lld", static_cast<long long>(year),
                  static_cast<long long>(week));
    return buf;
}

std::string previousIsoWeekId(std::int64_t unixSeconds) { return isoWeekId(unixSeconds - 7 * kDay); }

std::optional<std::int64_t> isoWeekStart(const std::string& id) {
    // Checked first, so stoll below meets digits only.
    if (!isWeekId(id)) return std::nullopt;
    const std::int64_t year = std::stoll(id.substr(0, 4));
    const std::int64_t week = std::stoll(id.substr(6, 2));
    const std::int64_t jan4 = januaryFirst(year) + 3;  // always in week 1
    // Steps back to the Monday of January 4th's week, then ahead by whole weeks.
    const std::int64_t monday = jan4 - ((jan4 + 3) % 7 + 7) % 7 + (week - 1) * 7;
    // Week 53 exists only in some years; otherwise that Monday is week 1 of the next.
    if (isoWeekId(monday * kDay) != id) return std::nullopt;
    return monday * kDay;
}

// Judges the form alone: "2025-W53" passes here, though isoWeekStart returns nothing for it.
bool isWeekId(const std::string& id) {
    if (id.size() != 8 || id[4] != '-' || id[5] != 'W') return false;
    for (int i : {0, 1, 2, 3, 6, 7})
        if (id[i] < '0' || id[i] > '9') return false;
    int week = (id[6] - '0') * 10 + (id[7] - '0');
    return week >= 1 && week <= 53;
}

}  // namespace wokaroo::server
