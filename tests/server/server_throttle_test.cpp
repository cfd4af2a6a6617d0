// Failed logins and new accounts are limited per account and per client address, in the
// database, with answers held back without holding a thread.

#include <atomic>
#include <chrono>
#include <thread>

#include "ServerSuite.h"

namespace wokaroo::server::testing {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> throttleArgs() {
  // Each test speaks for client addresses of its own, through a trusted proxy header.
  return {"--trust-forwarded-for", "--signups-per-hour", "3", "--failed-logins-per-account", "5",
          "--failed-logins-per-address", "3"};
}

class Throttles : public ServerSuite<Throttles> {
 public:
  static std::vector<std::string> serverArgs() { return throttleArgs(); }

 protected:
  static Reply loginFrom(Api& client, const std::string& address, const json& body) {
    return toReply(client.raw().Post("/v1/login", {{"X-Forwarded-For", "203.0.113.7, " + address}},
                                     body.dump(), "application/json"));
  }
  static json email(const std::string& address, const std::string& pass) {
    return {{"type", "email"}, {"email", address}, {"pass", pass}};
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
  const int wait = std::stoi(retry->get_header_value("Retry-After", 0).empty()
                                 ? "0" : retry->get_header_value("Retry-After"));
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

}  // namespace
}  // namespace wokaroo::server::testing
