#include "Throttle.h"

#include <algorithm>

namespace wokaroo::server {

namespace {
constexpr std::int64_t kHour = 3600;
}

std::int64_t lockedFor(const ThrottleCount& failures, const FailureLimits& limits,
                       std::int64_t now) {
  if (failures.count < limits.freeFailures || now - failures.since >= limits.windowSeconds)
    return 0;
  const std::int64_t doublings = std::min<std::int64_t>(failures.count - limits.freeFailures, 30);
  const std::int64_t lock = std::min<std::int64_t>(std::int64_t{1} << doublings,
                                                   limits.maxLockSeconds);
  // The lock starts once the held-back answer to the last failure has gone out.
  const std::int64_t answered = failures.lastAt + (failureDelayMs(failures.count) + 999) / 1000;
  return std::max<std::int64_t>(0, answered + lock - now);
}

int failureDelayMs(std::int64_t failures) {
  return static_cast<int>(std::clamp<std::int64_t>(failures, 1, 16) * 250);
}

std::int64_t signupWait(const ThrottleCount& signups, std::int64_t perHour, std::int64_t now) {
  if (signups.count < perHour || now - signups.since >= kHour) return 0;
  return signups.since + kHour - now;
}

}  // namespace wokaroo::server
