// Failed logins and new accounts are limited per account and per client address, in the
// database, with answers held back without holding a thread.

#include <atomic>
#include <chrono>
#include <ctime>
#include <map>
#include <thread>

#include "ServerSuite.h"
#include "SocialVerifier.h"

namespace wokaroo::server::testing {
namespace {

using namespace std::chrono_literals;

// Each test speaks for client addresses of its own, through a trusted proxy header.
std::vector<std::string> limitArgs(const char* signups, const char* perAccount, const char* perAddress) {
    return {"--trust-forwarded-for",
            "--signups-per-hour",
            signups,
            "--failed-logins-per-account",
            perAccount,
            "--failed-logins-per-address",
            perAddress};
}

std::vector<std::string> throttleArgs() { return limitArgs("3", "5", "3"); }

json email(const std::string& mail, const std::string& pass) {
    return {{"type", "email"}, {"email", mail}, {"pass", pass}};
}

class Throttles : public ServerSuite<Throttles> {
public:
    static std::vector<std::string> serverArgs() { return throttleArgs(); }

protected:
    static Reply loginFrom(Api& client, const std::string& address, const json& body) {
        return toReply(client.raw().Post("/v1/login", {{"X-Forwarded-For", "203.0.113.7, " + address}},
                                         body.dump(), "application/json"));
    }
    static json device(const std::string& id) { return {{"type", "device"}, {"device_id", id}}; }
};

TEST_F(Throttles, WrongPasswordsLockTheAccountAfterFiveWithAnswersHeldBackLonger) {
    const std::string mail = "lock" + randomHex(4) + "@example.com";
    ASSERT_EQ(loginFrom(api, "10.1.0.1", email(mail, "right-pass")).status, 200);
    // One failure per address, so only the account's count grows.
    for (int i = 1; i <= 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        Reply r = loginFrom(api, "10.1.1." + std::to_string(i), email(mail, "wrong-pass"));
        EXPECT_EQ(r.status, 401) << i;
        // The n-th failure is answered after n * 250 ms.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250 * i)) << i;
    }
    // Locked now, for every address and even with the right password; nothing is hashed.
    Reply locked = loginFrom(api, "10.1.2.1", email(mail, "right-pass"));
    EXPECT_EQ(locked.status, 429) << locked.raw;
    EXPECT_NE(locked.raw.find("too many failed logins"), std::string::npos);
    auto retry = api.raw().Post("/v1/login", {{"X-Forwarded-For", "10.1.2.2"}},
                                email(mail, "right-pass").dump(), "application/json");
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->status, 429);
    // The first lock lasts a second from when the last refusal went out (1.25 s after it came).
    const int wait = std::stoi(
        retry->get_header_value("Retry-After", 0).empty() ? "0" : retry->get_header_value("Retry-After"));
    EXPECT_GE(wait, 1);
    EXPECT_LE(wait, 3);

    // Once it ends, a right password opens the account again.
    std::this_thread::sleep_for(std::chrono::seconds(wait) + 100ms);
    EXPECT_EQ(loginFrom(api, "10.1.2.3", email(mail, "right-pass")).status, 200);
    EXPECT_EQ(loginFrom(api, "10.1.2.4", email(mail, "wrong-pass")).status, 401);
    EXPECT_EQ(loginFrom(api, "10.1.2.5", email(mail, "right-pass")).status, 200);
}

TEST_F(Throttles, WrongPasswordsFromOneAddressLockThatAddressForEveryAccount) {
    std::vector<std::string> mails;
    for (int i = 0; i < 4; ++i) {
        mails.push_back("addr" + randomHex(4) + "@example.com");
        ASSERT_EQ(loginFrom(api, "10.2.0." + std::to_string(i), email(mails.back(), "right-pass")).status,
                  200);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(loginFrom(api, "10.2.9.9", email(mails[i], "wrong-pass")).status, 401);
    EXPECT_EQ(loginFrom(api, "10.2.9.9", email(mails[3], "right-pass")).status, 429);
    EXPECT_EQ(loginFrom(api, "10.2.9.8", email(mails[3], "right-pass")).status, 200);
}

TEST_F(Throttles, HeldBackAnswersHoldNoThread) {
    // 32 failed logins wait on their delays together; a login sent after them is not queued
    // behind them (its client waits one second at most).
    const std::string mail = "busy" + randomHex(4) + "@example.com";
    ASSERT_EQ(loginFrom(api, "10.3.0.1", email(mail, "right-pass")).status, 200);
    std::vector<std::string> victims;
    for (int i = 0; i < 32; ++i) {
        victims.push_back("v" + randomHex(4) + "@example.com");
        ASSERT_EQ(loginFrom(api, "10.3.1." + std::to_string(i), email(victims.back(), "right-pass")).status,
                  200);
    }
    std::atomic<int> refused{0};
    std::vector<std::thread> guesses;
    for (int i = 0; i < 32; ++i) {
        guesses.emplace_back([&, i] {
            Api client(port());
            if (loginFrom(client, "10.3.2." + std::to_string(i), email(victims[i], "wrong-pass")).status ==
                401)
                ++refused;
        });
    }
    std::this_thread::sleep_for(100ms);
    Api quick(port());
    quick.raw().set_read_timeout(1, 0);
    Reply ok = loginFrom(quick, "10.3.0.2", email(mail, "right-pass"));
    EXPECT_EQ(ok.status, 200) << ok.error;
    for (auto& t : guesses) t.join();
    EXPECT_EQ(refused, 32);
}

TEST_F(Throttles, NewAccountsPerAddressAreLimitedAcrossServersOnOneDatabase) {
    const std::string address = "10.4.0.1";
    std::vector<std::string> devices;
    for (int i = 0; i < 3; ++i) {
        devices.push_back("throttle-" + randomHex(10));
        EXPECT_EQ(loginFrom(api, address, device(devices.back())).status, 200);
    }
    Reply fourth = loginFrom(api, address, device("throttle-" + randomHex(10)));
    EXPECT_EQ(fourth.status, 429) << fourth.raw;
    EXPECT_NE(fourth.raw.find("too many new accounts"), std::string::npos);
    EXPECT_EQ(loginFrom(api, address, email("new" + randomHex(4) + "@example.com", "right-pass")).status,
              429);
    // Logging into an account that exists is no new account; another address is not limited.
    EXPECT_EQ(loginFrom(api, address, device(devices[0])).status, 200);
    EXPECT_EQ(loginFrom(api, "10.4.0.2", device("throttle-" + randomHex(10))).status, 200);

    // The count is in the database: a second server on it refuses the address too; one that does
    // not trust the proxy header counts the peer's own address instead.
    ServerProcess trusting(kServerBinary, database(), dir() / "content", dir() / "second.log", {},
                           throttleArgs());
    Api second(trusting.port());
    EXPECT_EQ(loginFrom(second, address, device("throttle-" + randomHex(10))).status, 429);
    ServerProcess plain(kServerBinary, database(), dir() / "content", dir() / "third.log", {},
                        {"--signups-per-hour", "3"});
    Api third(plain.port());
    EXPECT_EQ(loginFrom(third, address, device("throttle-" + randomHex(10))).status, 200);
}

// The deployed limits, under attempts that all arrive at once.
std::vector<std::string> deployedLimits() { return limitArgs("30", "5", "20"); }

class LimitsAtOnce : public ServerSuite<LimitsAtOnce> {
public:
    static std::vector<std::string> serverArgs() { return deployedLimits(); }

protected:
    // Sends every body at once, each from its address on its own connection, through the server
    // on the port chosen for it; how many got each status.
    static std::map<int, int> atOnce(const std::vector<json>& bodies,
                                     const std::vector<std::string>& addresses,
                                     const std::vector<int>& ports) {
        std::vector<int> status(bodies.size(), 0);
        std::atomic<int> ready{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (size_t i = 0; i < bodies.size(); ++i) {
            threads.emplace_back([&, i] {
                Api client(ports[i % ports.size()]);
                ++ready;
                while (!go) std::this_thread::sleep_for(1ms);
                status[i] = toReply(client.raw().Post("/v1/login", {{"X-Forwarded-For", addresses[i]}},
                                                      bodies[i].dump(), "application/json"))
                                .status;
            });
        }
        while (ready < static_cast<int>(bodies.size())) std::this_thread::sleep_for(1ms);
        go = true;
        for (auto& t : threads) t.join();
        std::map<int, int> out;
        for (int st : status) ++out[st];
        return out;
    }
    static std::string address(int run, int i) {
        return "10." + std::to_string(100 + run) + "." + std::to_string(i / 250) + "." +
               std::to_string(i % 250);
    }
    static std::vector<std::string> sameAddress(const std::string& a, int n) {
        return std::vector<std::string>(static_cast<size_t>(n), a);
    }
    // An account made from an address of its own, so setting up stays clear of the limits.
    int signUp(const json& body) {
        static std::atomic<int> made{0};
        const std::string from = "10.99." + std::to_string(made / 250) + "." + std::to_string(made % 250);
        ++made;
        return toReply(
                   api.raw().Post("/v1/login", {{"X-Forwarded-For", from}}, body.dump(), "application/json"))
            .status;
    }
};

// Each limit at 40, 200 and 400 attempts at once; the three runs go side by side, on keys of
// their own, so the answers held back for their failures are waited for once.
constexpr int kAtOnce[] = {40, 200, 400};

template <class Run>
std::vector<std::map<int, int>> sideBySide(Run run) {
    std::vector<std::map<int, int>> out(std::size(kAtOnce));
    std::vector<std::thread> runs;
    for (size_t r = 0; r < out.size(); ++r)
        runs.emplace_back([&, r] { out[r] = run(static_cast<int>(r), kAtOnce[r]); });
    for (auto& t : runs) t.join();
    return out;
}

TEST_F(LimitsAtOnce, WrongPasswordsOnOneAccountAreCheckedFiveTimes) {
    std::vector<std::string> mails;
    for (int run = 0; run < 3; ++run) {
        mails.push_back("once" + randomHex(4) + "@example.com");
        ASSERT_EQ(signUp(email(mails.back(), "right-pass")), 200);
    }
    const auto statuses = sideBySide([&](int run, int n) {
        std::vector<std::string> addresses;
        for (int i = 0; i < n; ++i) addresses.push_back(address(run, i));  // no address limit
        return atOnce(std::vector<json>(n, email(mails[run], "wrong-pass")), addresses, {port()});
    });
    for (int run = 0; run < 3; ++run) {
        auto s = statuses[run];
        std::printf("%d wrong passwords at once on one account: %d checked (401), %d refused (429)\n",
                    kAtOnce[run], s[401], s[429]);
        EXPECT_EQ(s[401], 5) << kAtOnce[run];
        EXPECT_EQ(s[429], kAtOnce[run] - 5) << kAtOnce[run];
    }
}

TEST_F(LimitsAtOnce, WrongPasswordsFromOneAddressAreCheckedTwentyTimes) {
    // Five tries on each account, so no account's own limit is reached first.
    std::vector<std::vector<std::string>> mails(3);
    for (int run = 0; run < 3; ++run) {
        for (int i = 0; i < kAtOnce[run] / 5; ++i) {
            mails[run].push_back("addr" + std::to_string(i) + "-" + randomHex(4) + "@example.com");
            ASSERT_EQ(signUp(email(mails[run].back(), "right-pass")), 200);
        }
    }
    const auto statuses = sideBySide([&](int run, int n) {
        std::vector<json> bodies;
        for (int i = 0; i < n; ++i) bodies.push_back(email(mails[run][i % mails[run].size()], "wrong-pass"));
        return atOnce(bodies, sameAddress(address(run, 999), n), {port()});
    });
    for (int run = 0; run < 3; ++run) {
        auto s = statuses[run];
        std::printf("%d wrong passwords at once from one address: %d checked (401), %d refused (429)\n",
                    kAtOnce[run], s[401], s[429]);
        EXPECT_EQ(s[401], 20) << kAtOnce[run];
        EXPECT_EQ(s[429], kAtOnce[run] - 20) << kAtOnce[run];
    }
}

TEST_F(LimitsAtOnce, ThirtyAccountsPerAddressAcrossTwoServers) {
    ServerProcess other(kServerBinary, database(), dir() / "content", dir() / "other.log",
                        {{"WOKAROO_SOCIAL_SECRET", kTestSocialSecret},
                         {"WOKAROO_PWHASH_OPS", "1"},
                         {"WOKAROO_PWHASH_MEM_KIB", "8192"}},
                        deployedLimits());
    // Every kind of new account, and every tenth a login into one that exists (never limited).
    const json existing = {{"type", "device"}, {"device_id", "existing-" + randomHex(8)}};
    ASSERT_EQ(signUp(existing), 200);
    const std::int64_t expires = std::time(nullptr) + 600;
    const auto statuses = sideBySide([&](int run, int n) {
        std::vector<json> bodies;
        for (int i = 0; i < n; ++i) {
            const std::string id = std::to_string(run) + "-" + std::to_string(i) + "-" + randomHex(4);
            if (i % 10 == 9) {
                bodies.push_back(existing);
            } else if (i % 3 == 0) {
                bodies.push_back({{"type", "device"}, {"device_id", "at-once-" + id}});
            } else if (i % 3 == 1) {
                bodies.push_back(email("new-" + id + "@example.com", "right-pass"));
            } else {
                bodies.push_back({{"type", "facebook"},
                                  {"token", makeLocalSocialToken(kTestSocialSecret, "u" + id, expires)}});
            }
        }
        return atOnce(bodies, sameAddress(address(run, 998), n), {port(), other.port()});
    });
    for (int run = 0; run < 3; ++run) {
        auto s = statuses[run];
        const int n = kAtOnce[run], logins = n / 10;
        std::printf(
            "%d logins at once from one address over two servers, %d of them new accounts: "
            "%d answered 200, %d refused (429)\n",
            n, n - logins, s[200], s[429]);
        EXPECT_EQ(s[200], 30 + logins) << n;
        EXPECT_EQ(s[429], n - logins - 30) << n;
    }
}

TEST_F(LimitsAtOnce, FirstLoginsOfOneDeviceAtOnceCountOneNewAccount) {
    // All but one find the account the first made: none of them is counted, or refused, as a
    // sign-up of its own, however many of them there are beside the address's share of 30.
    for (const int n : {40, 200}) {
        SCOPED_TRACE(n);
        const json device = {{"type", "device"}, {"device_id", "one-device-" + randomHex(8)}};
        const std::string from = address(3, n == 40 ? 997 : 996);
        auto statuses = atOnce(std::vector<json>(n, device), sameAddress(from, n), {port()});
        EXPECT_EQ(statuses[200], n);
        EXPECT_EQ(openDatabase()->readThrottle("signup", from).count, 1);
    }
}

}  // namespace
}  // namespace wokaroo::server::testing
