/*
 * Turns stored counters into waiting times and applies them to logins and sign-ups. lockedFor,
 * failureDelayMs and signupWait only calculate; LoginThrottle hands them to the store as rules, so
 * the check and the count happen together. An attempt is counted as a failure or a new account
 * beforehand, and passwordRight or signUpMadeNothing corrects the count afterwards.
 */
#include "Throttle.h"

#include <algorithm>

namespace wokaroo::server {

namespace {

// Serves both as the stored window of the sign-up counter and as the limit in signupWait; the two
// must agree.
constexpr std::int64_t kHour = 3600;
constexpr const char* kAccountFailures = "login-account";
constexpr const char* kAddressFailures = "login-address";
constexpr const char* kSignups = "signup";

}  // namespace

// With 5 free failures, the fifth at second 100 gives a 1 s lock. Its 1250 ms delay rounds up to 2
// s, so the key opens at 103 and a call at 100 returns 3. Once the window has passed, the key is
// open whatever the lock.
std::int64_t lockedFor(const ThrottleCount& failures, const FailureLimits& limits, std::int64_t now) {
    if (failures.count < limits.freeFailures || now - failures.since >= limits.windowSeconds) return 0;
    // The cap keeps the shift below within range however high the count climbs.
    const std::int64_t doublings = std::min<std::int64_t>(failures.count - limits.freeFailures, 30);
    const std::int64_t lock = std::min<std::int64_t>(std::int64_t{1} << doublings, limits.maxLockSeconds);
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

std::int64_t LoginThrottle::lockedNow(const std::string& email, const std::string& address,
                                      std::int64_t now) {
    return std::max(lockedFor(store_.readThrottle(kAccountFailures, email), limits_.perAccount, now),
                    lockedFor(store_.readThrottle(kAddressFailures, address), limits_.perAddress, now));
}

std::int64_t LoginThrottle::admitSignUp(const std::string& address, std::int64_t now) {
    const std::int64_t perHour = limits_.signupsPerHour;
    return store_
        .admitThrottled({{kSignups, address, kHour}}, now,
                        [&](const std::vector<ThrottleCount>& c) { return signupWait(c[0], perHour, now); })
        .wait;
}

// The caller holds the turn for as long as it keeps the returned lock. A thread must not take a
// second one meanwhile: both texts may fall on the same mutex.
std::unique_lock<std::mutex> SignUpTurns::take(std::string_view ident) {
    return std::unique_lock(stripes_[std::hash<std::string_view>{}(ident) % stripes_.size()]);
}

void LoginThrottle::signUpMadeNothing(const std::string& address) {
    store_.uncountThrottle(kSignups, address);
}

PasswordCheck LoginThrottle::admitPasswordCheck(const std::string& email, const std::string& address,
                                                std::int64_t now) {
    // The rule sees the counters in the order of the keys: c[0] is the e-mail, c[1] the address.
    const ThrottleAdmission a =
        store_.admitThrottled({{kAccountFailures, email, limits_.perAccount.windowSeconds},
                               {kAddressFailures, address, limits_.perAddress.windowSeconds}},
                              now, [&](const std::vector<ThrottleCount>& c) {
                                  return std::max(lockedFor(c[0], limits_.perAccount, now),
                                                  lockedFor(c[1], limits_.perAddress, now));
                              });
    if (a.wait > 0) return PasswordCheck{.wait = a.wait};
    return PasswordCheck{.failureDelayMs = failureDelayMs(std::max(a.counts[0].count, a.counts[1].count))};
}

// The address gets back only this attempt, so one right password does not wipe out failures on
// other accounts.
void LoginThrottle::passwordRight(const std::string& email, const std::string& address) {
    store_.clearThrottle(kAccountFailures, email);
    store_.uncountThrottle(kAddressFailures, address);
}

}  // namespace wokaroo::server
