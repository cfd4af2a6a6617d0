#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace wok {

// Formats a broken-down time with the conversions listed at
// Native::formatTime; unsupported conversions are copied literally.
std::string formatTm(const std::string& format, const std::tm& tm);

// The broken-down UTC time of epoch seconds shifted by `offsetSeconds`
// (a fixed-offset "local" time). False for times out of range.
bool shiftedUtcTm(std::int64_t epochSeconds, std::int64_t offsetSeconds, std::tm& out);

}  // namespace wok
