#pragma once
// Time for the server: an injectable clock and the weekly board's period id.

#include <cstdint>
#include <optional>
#include <string>

namespace wokaroo::server {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowSeconds() const = 0;  // Unix time, UTC
};

class SystemClock final : public Clock {
public:
    std::int64_t nowSeconds() const override;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(std::int64_t t) : t_(t) {}
    std::int64_t nowSeconds() const override { return t_; }

private:
    std::int64_t t_;
};

// ISO-8601 week of the UTC date, as "YYYY-Www" (e.g. "2026-W01"). Weeks start on Monday
// 00:00 UTC; week 1 is the week holding the year's first Thursday.
std::string isoWeekId(std::int64_t unixSeconds);

// The week before the one holding unixSeconds.
std::string previousIsoWeekId(std::int64_t unixSeconds);

// True for a text of the form "YYYY-Www" with a week number 01..53.
bool isWeekId(const std::string& id);

// The Unix time of the week's first moment (Monday 00:00 UTC), or nothing when the id names no
// week (malformed, or week 53 of a year with 52).
std::optional<std::int64_t> isoWeekStart(const std::string& id);

}  // namespace wokaroo::server
