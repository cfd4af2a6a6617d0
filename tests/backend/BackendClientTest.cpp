/*
 * Runs the client's network calls against a real server process over real sockets and checks both
 * the answers and the failures. The server and its database are shared by the suite, so tests keep
 * apart by using their own device names and email. A call returns at once; its callbacks sit in a
 * queue or in the HTTP layer until pump() runs them on the test's own thread. The usual pattern is
 * therefore to clear a flag, make the call, pump until a callback sets the flag, and then look at
 * the results.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "ServerProcess.h"
#include "core/BackendClient.h"
#include "names/DisplayName.h"
#include "platform/sdl/net/CurlHttp.h"

using namespace wok;
using wokaroo::server::testing::makeTempDir;
using wokaroo::server::testing::ServerProcess;

namespace {

// One server for the suite; each test gets its own client, state and device.
class BackendClientTest : public ::testing::Test {
protected:
    // Gtest runs this before it constructs the first fixture, so the constructor and base() can
    // rely on both pointers.
    static void SetUpTestSuite() {
        dir_ = new std::filesystem::path(makeTempDir("client"));
        server_ = new ServerProcess(WOKAROO_SERVER_BIN, *dir_ / "db.sqlite", WOKAROO_SERVER_CONTENT,
                                    *dir_ / "server.log");
    }
    static void TearDownTestSuite() {
        // The database and the log are inside the directory, so the server has to be gone before
        // the files are removed.
        delete server_;
        std::filesystem::remove_all(*dir_);
        delete dir_;
    }

    BackendClientTest() : http(dir_->string()) {}

    std::string base() const { return "http://127.0.0.1:" + std::to_string(server_->port()); }

    // The client reports into `st` (isLogin turns true there after a login), so the state has to
    // outlive it: tests declare the AppState first. The lambda only queues the client's deferred
    // work in `deferred`, which is why nothing arrives unless pump() runs.
    std::unique_ptr<BackendClient> client(AppState& st, const std::string& device) {
        auto c = std::make_unique<BackendClient>(
            http, st, base(), [this](std::function<void()> f) { deferred.push_back(std::move(f)); });
        c->setDeviceId(device);
        return c;
    }

    // Runs the loop until `flag` is set or five seconds pass.
    bool pump(const bool& flag) {
        // The limit is real time because the server answers in real time; a lost answer then ends
        // as a failed assertion instead of a hang.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!flag && std::chrono::steady_clock::now() < until) {
            http.poll(0);
            // The batch is moved out before it runs, since a callback may start another call that
            // pushes to `deferred` and would invalidate the iteration. Work queued that way waits
            // for the next pass. The whole batch runs even if its first function sets the flag.
            auto d = std::move(deferred);
            deferred.clear();
            for (auto& f : d) f();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // False means the time ran out, so callers wrap pump() in an assertion.
        return flag;
    }

    // Returns the player id, or an empty string when the login fails. Either callback sets `done`,
    // so a refused login does not wait out the five seconds. It uses EXPECT because gtest's ASSERT
    // macros need a function returning void.
    std::string loginDevice(BackendClient& c) {
        bool done = false;
        std::string id;
        c.login(
            LoginRequest::device(),
            [&](const std::string& p) {
                id = p;
                done = true;
            },
            [&] { done = true; });
        EXPECT_TRUE(pump(done));
        return id;
    }

    sdl::CurlHttp http;
    // Filled by the clients' lambdas and emptied by pump(), in the order queued.
    std::vector<std::function<void()>> deferred;
    static std::filesystem::path* dir_;
    static ServerProcess* server_;
};

std::filesystem::path* BackendClientTest::dir_ = nullptr;
ServerProcess* BackendClientTest::server_ = nullptr;

}  // namespace

TEST_F(BackendClientTest, BeforeLoginEveryCallFailsWithoutARequest) {
    AppState st;
    auto c = client(st, "device-before-login-0001");
    int failures = 0;
    bool rankingAnswered = false;
    long long ranking = -1;
    c->getGem([](const GemResult&) { ADD_FAILURE(); }, [&] { ++failures; });
    c->update(
        {{"coin", "5"}}, [](long long) { ADD_FAILURE(); }, [&] { ++failures; });
    c->getDataVersion([](const DataVersionResult&) { ADD_FAILURE(); }, [&] { ++failures; });
    c->getAllData([](const AllDataResult&) { ADD_FAILURE(); }, [&] { ++failures; });
    c->getLeaderBoard(
        "Fastest Cook", [](auto&) { ADD_FAILURE(); }, [&] { ++failures; });
    c->getUserLeaderBoard(
        "Fastest Cook", [](auto&) { ADD_FAILURE(); }, [&] { ++failures; });
    c->setDisplayName(
        "Wok Star", [] { ADD_FAILURE(); }, [&] { ++failures; });
    c->setUserStatistic(
        "Coin Balance", 5, [] { ADD_FAILURE(); }, [&] { ++failures; });
    c->clearGem(
        3, [](long long) { ADD_FAILURE(); }, [&] { ++failures; });
    // getRanking has no error callback and reports 0 instead. Being the last call made, its answer
    // also marks the point where the nine failures before it should have arrived.
    c->getRanking([&](long long r) {
        ranking = r;
        rankingAnswered = true;
    });
    EXPECT_EQ(failures, 0) << "failures arrive on the loop, not inside the call";
    EXPECT_EQ(http.pending(), 0u);
    ASSERT_TRUE(pump(rankingAnswered));
    // One for each call above that takes an error callback; getRanking is the tenth call and is
    // not counted.
    EXPECT_EQ(failures, 9);
    EXPECT_EQ(ranking, 0);
    EXPECT_FALSE(st.isLogin);
}

TEST_F(BackendClientTest, RecordsVersionsGemsAndRanking) {
    AppState st;
    auto c = client(st, "device-records-00000001");
    const std::string id = loginDevice(*c);
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(st.isLogin);

    bool done = false;
    DataVersionResult dv;
    c->getDataVersion(
        [&](const DataVersionResult& r) {
            dv = r;
            done = true;
        },
        [&] { done = true; });
    ASSERT_TRUE(pump(done));
    // A new player starts at version 0 with no stored records.
    EXPECT_EQ(dv.version, 0);
    EXPECT_EQ(dv.records.count("stage"), 0u);

    long long v1 = 0, v2 = 0;
    done = false;
    c->update(
        {{"stage", "110"}, {"coin", "250"}, {"ranking", "7"}},
        [&](long long v) {
            v1 = v;
            done = true;
        },
        [&] { done = true; });
    ASSERT_TRUE(pump(done));
    done = false;
    c->update(
        {{"coin", "300"}},
        [&](long long v) {
            v2 = v;
            done = true;
        },
        [&] { done = true; });
    ASSERT_TRUE(pump(done));
    // The version counts accepted writes, not keys: the first update carries three keys and gives
    // 1, the second carries one key and gives 2.
    EXPECT_EQ(v1, 1);
    EXPECT_EQ(v2, 2);

    done = false;
    AllDataResult all;
    c->getAllData(
        [&](const AllDataResult& r) {
            all = r;
            done = true;
        },
        [&] { done = true; });
    ASSERT_TRUE(pump(done));
    EXPECT_EQ(all.version, 2);
    // An update replaces just the keys it names: coin went from 250 to 300, while stage keeps the
    // 110 of the first write.
    EXPECT_EQ(all.records["coin"], "300");
    EXPECT_EQ(all.records["stage"], "110");

    done = false;
    c->getDataVersion(
        [&](const DataVersionResult& r) {
            dv = r;
            done = true;
        },
        [&] { done = true; });
    ASSERT_TRUE(pump(done));
    // The version query brings the stage record along, so both can be compared without a full
    // download.
    EXPECT_EQ(dv.records["stage"], "110");

    done = false;
    long long ranking = -1;
    c->getRanking([&](long long r) {
        ranking = r;
        done = true;
    });
    ASSERT_TRUE(pump(done));
    // The ranking is read back from the "ranking" record written as the text "7" in the first
    // update.
    EXPECT_EQ(ranking, 7);

    done = false;
    // Starting at -1 keeps a failed call apart from a real balance of 0.
    GemResult gems{-1};
    c->getGem(
        [&](const GemResult& g) {
            gems = g;
            done = true;
        },
        [&] { done = true; });
    ASSERT_TRUE(pump(done));
    EXPECT_EQ(gems.Balance, 0);
    done = false;
    long long cleared = -1;
    c->clearGem(
        5,
        [&](long long n) {
            cleared = n;
            done = true;
        },
        [&] { done = true; });
    ASSERT_TRUE(pump(done));
    EXPECT_EQ(cleared, 0);  // taking off more than the balance takes what there is

    // An unknown key is refused and changes nothing.
    done = false;
    bool failed = false;
    c->update(
        {{"level", "9"}}, [&](long long) { done = true; },
        [&] {
            failed = true;
            done = true;
        });
    // Both callbacks set `done`, so it is `failed` that tells a refusal from an accepted write.
    ASSERT_TRUE(pump(done));
    EXPECT_TRUE(failed);
}

TEST_F(BackendClientTest, StatisticsNamesAndLeaderboards) {
    AppState a, b;
    auto ca = client(a, "device-board-a-00000001");
    auto cb = client(b, "device-board-b-00000001");
    loginDevice(*ca);
    loginDevice(*cb);
    bool done = false;
    auto ok = [&] { done = true; };
    // Sets `done` as well, so an unexpected failure is reported at once and not as a timeout.
    auto bad = [&] {
        ADD_FAILURE() << "call failed";
        done = true;
    };
    ca->setDisplayName("Alice Wok", ok, bad);
    ASSERT_TRUE(pump(done));
    done = false;
    ca->setUserStatistic("Coin Balance", 5000000, ok, bad);
    ASSERT_TRUE(pump(done));
    done = false;
    // One below the other player's value, so the order of the top entries depends on an exact
    // comparison.
    cb->setUserStatistic("Coin Balance", 4999999, ok, bad);
    ASSERT_TRUE(pump(done));

    std::vector<LeaderboardEntry> top;
    done = false;
    cb->getLeaderBoard(
        "Coin Balance",
        [&](const std::vector<LeaderboardEntry>& e) {
            top = e;
            done = true;
        },
        bad);
    ASSERT_TRUE(pump(done));
    // At least two and not exactly two, because the board is shared with the other tests of the
    // suite, which may add entries of their own.
    ASSERT_GE(top.size(), 2u);
    EXPECT_EQ(top[0].DisplayName.value_or(""), "Alice Wok");
    EXPECT_EQ(top[0].StatValue.value_or(0), 5000000);
    // The second player never set a name, and the entry must say so by having none.
    EXPECT_FALSE(top[1].DisplayName.has_value());

    // The player's own entry comes first, also without a value.
    AppState c;
    auto cc = client(c, "device-board-c-00000001");
    loginDevice(*cc);
    std::vector<LeaderboardEntry> mine;
    done = false;
    cc->getUserLeaderBoard(
        "Fastest Cook",
        [&](const std::vector<LeaderboardEntry>& e) {
            mine = e;
            done = true;
        },
        bad);
    ASSERT_TRUE(pump(done));
    ASSERT_FALSE(mine.empty());
    // Passes for a missing value and for 0, and fails only for a real score, which this player
    // never sent.
    EXPECT_FALSE(mine[0].StatValue.has_value() && *mine[0].StatValue != 0);

    // Out of range and bad names reach onError.
    int failures = 0;
    done = false;
    cc->setUserStatistic(
        "Fastest Cook", 600001, [&] { done = true; },
        [&] {
            ++failures;
            done = true;
        });
    ASSERT_TRUE(pump(done));
    done = false;
    cc->setDisplayName(
        "x", [&] { done = true; },
        [&] {
            ++failures;
            done = true;
        });
    ASSERT_TRUE(pump(done));
    // The success callbacks end the wait without counting, so 2 proves that both calls were
    // refused.
    EXPECT_EQ(failures, 2);
}

TEST_F(BackendClientTest, NetworkFailuresAndWrongPasswordsReachOnError) {
    AppState st;
    auto c = client(st, "device-email-000000001");
    bool done = false;
    std::string id;
    // The address is new to this suite's database, so this first login also creates the account
    // that the next client tries to enter.
    c->login(
        LoginRequest::withEmail("cook@example.com", "wok-wok-1"),
        [&](const std::string& p) {
            id = p;
            done = true;
        },
        [&] { done = true; });
    ASSERT_TRUE(pump(done));
    EXPECT_FALSE(id.empty());

    AppState other;
    // Another device and another state: the refusal must come from the password, and `other` must
    // stay logged out.
    auto wrong = client(other, "device-email-000000002");
    bool failed = false;
    done = false;
    wrong->login(
        LoginRequest::withEmail("cook@example.com", "not-the-pass"), [&](const std::string&) { done = true; },
        [&] {
            failed = true;
            done = true;
        });
    ASSERT_TRUE(pump(done));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(other.isLogin);

    // A server that is not there: the connection fails and onError runs once.
    AppState off;
    // It shares the fixture's HTTP object and queue, so the same pump() drives it.
    BackendClient dead(http, off, "http://127.0.0.1:1",
                       [this](std::function<void()> f) { deferred.push_back(std::move(f)); });
    dead.setDeviceId("device-offline-00000001");
    int errors = 0;
    done = false;
    dead.login(
        LoginRequest::device(), [&](const std::string&) { done = true; },
        [&] {
            ++errors;
            done = true;
        });
    ASSERT_TRUE(pump(done));
    EXPECT_EQ(errors, 1);
}

// The game's name rule and the server's agree: what the game would send is
// stored as sent, and what the game refuses the server refuses too.
TEST_F(BackendClientTest, DisplayNamesFollowTheSharedRuleOnBothSides) {
    AppState st;
    auto c = client(st, "device-names-rule-0001");
    loginDevice(*c);
    const std::string x24(24, 'x');
    // 23 one-byte letters and two two-byte characters: 25 characters in 27 bytes. The 24th
    // character takes bytes 24 and 25, so a cut made at 24 bytes would split it.
    const std::string multi = std::string(23, 'a') + "\xC3\xA9\xC3\xA9";
    // The literal with "cd" is written in two pieces because a hex escape takes in every hex digit
    // that follows, and c and d are hex digits.
    for (const std::string& typed : {std::string("  Budi  "), std::string("Bo"), std::string("Bob"), x24,
                                     x24 + "y", multi, std::string("Bo\nb"),
                                     std::string("ab\xE2\x80\xAE"
                                                 "cd"),
                                     std::string("\xE3\x85\xA4\xE3\x85\xA4\xE3\x85\xA4")}) {
        SCOPED_TRACE(typed);
        // When the game refuses the text, `name` is empty and the raw text is sent instead, so the
        // server has to judge the same input.
        const auto game = checkDisplayName(typed, OverlongName::cut);
        // The game sends only a name it accepts, normalised; the server takes it unchanged.
        const std::string sent = game.name.value_or(typed);
        bool done = false, ok = false;
        c->setDisplayName(
            sent, [&] { ok = done = true; }, [&] { done = true; });
        ASSERT_TRUE(pump(done));
        // Checks agreement in both directions: accepted by both or refused by both.
        EXPECT_EQ(ok, game.name.has_value());
        if (!ok) continue;
        done = false;
        std::vector<LeaderboardEntry> own;
        c->setUserStatistic(
            "Coin Balance", 5, [&] { done = true; }, [&] { done = true; });
        ASSERT_TRUE(pump(done));
        done = false;
        c->getUserLeaderBoard(
            "Coin Balance",
            [&](const auto& e) {
                own = e;
                done = true;
            },
            [&] { done = true; });
        ASSERT_TRUE(pump(done));
        ASSERT_FALSE(own.empty());
        // Compared with the game's normalised name and not with what was typed, so a change made
        // by the server alone would show here.
        EXPECT_EQ(own.front().DisplayName.value_or("<none>"), *game.name);
    }
}
