#pragma once
// Limits on logins: failed e-mail logins per account and per client address, and new accounts
// per client address. Pure rules over the counts the store keeps.

#include <cstdint>

#include "Store.h"

namespace wokaroo::server {

// The first freeFailures failures in a window cost only a held-back answer; from the last of them
// on, each failure locks the key (from when its answer went out) for twice as long as the one
// before: 1 s, 2 s, 4 s, ... up to maxLockSeconds.
struct FailureLimits {
  std::int64_t freeFailures = 5;
  std::int64_t windowSeconds = 3600;
  std::int64_t maxLockSeconds = 900;
};

struct LoginLimits {
  FailureLimits perAccount{.freeFailures = 5};
  FailureLimits perAddress{.freeFailures = 20};  // many players may share one address
  std::int64_t signupsPerHour = 30;              // new accounts per client address
};

// Seconds the key stays locked at now; 0 when it is open.
std::int64_t lockedFor(const ThrottleCount& failures, const FailureLimits& limits,
                       std::int64_t now);

// How long the answer to a failed login is held back, by the failures counted so far: 250 ms
// each, at most 4 s.
int failureDelayMs(std::int64_t failures);

// Seconds until the address may create another account; 0 when it may now.
std::int64_t signupWait(const ThrottleCount& signups, std::int64_t perHour, std::int64_t now);

}  // namespace wokaroo::server
