#pragma once
// Limits on logins: failed e-mail logins per account and per client address, and new accounts
// per client address. Pure rules over the counts the store keeps, and the gate that applies
// them through the store.

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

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
std::int64_t lockedFor(const ThrottleCount& failures, const FailureLimits& limits, std::int64_t now);

// How long the answer to a failed login is held back, by the failures counted so far: 250 ms
// each, at most 4 s.
int failureDelayMs(std::int64_t failures);

// Seconds until the address may create another account; 0 when it may now.
std::int64_t signupWait(const ThrottleCount& signups, std::int64_t perHour, std::int64_t now);

// Where an e-mail login's password check stands with the limits.
struct PasswordCheck {
    std::int64_t wait = 0;   // > 0: refused for this many seconds, and not counted
    int failureDelayMs = 0;  // how long a wrong password's answer is held back
};

// The limits applied through the store. Each attempt is counted before its work is done, in one
// atomic step with the check of its limits, so attempts that arrive together (on any server of
// the database) are never more than the limits allow.
class LoginThrottle {
public:
    LoginThrottle(Store& store, LoginLimits limits) : store_(store), limits_(limits) {}

    // Seconds the e-mail or the address is locked, on a plain read; 0 when neither is.
    std::int64_t lockedNow(const std::string& email, const std::string& address, std::int64_t now);
    // Counts a new account from the address unless it has had its share (then the wait).
    std::int64_t admitSignUp(const std::string& address, std::int64_t now);
    // The sign-up counted made no account: the credential was there by then.
    void signUpMadeNothing(const std::string& address);
    // Counts a failure on the e-mail and the address, unless either is locked, before the
    // password is checked.
    PasswordCheck admitPasswordCheck(const std::string& email, const std::string& address, std::int64_t now);
    // The password was right: the e-mail's failures are cleared, the address's taken back.
    void passwordRight(const std::string& email, const std::string& address);

private:
    Store& store_;
    const LoginLimits limits_;
};

// First logins of one credential on this server take turns, so all but the first find the
// account it made and none of them is counted (or refused) as a sign-up of its own. Striped:
// different credentials seldom wait for each other, and the memory stays fixed.
class SignUpTurns {
public:
    std::unique_lock<std::mutex> take(std::string_view ident);

private:
    std::array<std::mutex, 64> stripes_;
};

}  // namespace wokaroo::server
