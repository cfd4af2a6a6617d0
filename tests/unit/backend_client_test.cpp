/*
 * Runs the backend client against scripted HTTP answers and checks what reaches the caller. A test
 * adds a route, starts one call and then advances the host, which gives the answer time to arrive
 * and the callbacks time to run. Most tests log in first through the same client, so that it holds
 * a session token. A bad status, a wrong shape or an impossible value all end the same way: the
 * error callback runs and no result is handed on.
 */
#include <gtest/gtest.h>

#include "core/BackendClient.h"
#include "platform/test/TestHost.h"
#include "platform/test/net/TestHttp.h"

using namespace wok;

namespace {

// The order of the members matters: http is built on the host's clock, and the client on http and
// state. The client's callback captures this and the engine holds the address of http, so a
// Fixture must stay where it was built.
struct Fixture {
    TestHost host;
    TestHttp http{host.clock};
    AppState state;
    BackendClient client{http, state, "http://backend.test",
                         [this](std::function<void()> f) { host.engine.nextFrame(std::move(f)); }};
    Fixture() { host.engine.addPollable(&http); }

    // Logs in through the client itself, so state and session are set by the code under test, not
    // by hand. The token "t0k" given here is the one later requests must carry.
    void loggedIn() {
        http.route({"http://backend.test/v1/login", false, false, "POST", 200,
                    R"({"PlayerId":"p1","SessionToken":"t0k"})"});
        client.login(
            LoginRequest::device(), [](const std::string&) {}, [] { ADD_FAILURE(); });
        // Lets the request, its answer and any next-frame work finish, so that a test starts from
        // a settled login.
        host.advance(50);
    }
};

}  // namespace

TEST(BackendClientAnswers, WronglyShapedAnswersAreFailures) {
    // Each body answers GET /v1/gems; only the first is a success.
    const struct {
        // The failing rows differ in kind: text that is not JSON, JSON without a usable Balance,
        // and a good body under status 500, which shows that the status counts as well as the
        // body.
        const char* body;
        int status;
        bool ok;
    } cases[] = {
        {R"({"Balance": 3})", 200, true},
        {R"({"Balance": "3"})", 200, true},  // numeric text is accepted
        {R"({"Balance": -})", 200, false},
        {R"({"Balance": "three"})", 200, false},
        {R"({"Cash": 3})", 200, false},
        {R"([1, 2])", 200, false},
        {"", 200, false},
        {R"({"Balance": 3})", 500, false},
    };
    for (auto& c : cases) {
        // A new Fixture for each row keeps routes, session and state from one row out of the next.
        Fixture f;
        f.loggedIn();
        f.http.route({"http://backend.test/v1/gems", false, false, "GET", c.status, c.body});
        int ok = 0, err = 0;
        f.client.getGem(
            [&](const GemResult& g) {
                ++ok;
                // The number 3 and the text "3" must both arrive as the number 3.
                EXPECT_EQ(g.Balance, 3);
            },
            [&] { ++err; });
        f.host.advance(50);
        // Counting the calls, not just noting them, also catches a callback that runs twice or
        // both callbacks running for one answer.
        EXPECT_EQ(ok, c.ok ? 1 : 0) << c.body;
        EXPECT_EQ(err, c.ok ? 0 : 1) << c.body;
    }
}

TEST(BackendClientAnswers, SessionTokenGoesInTheHeaderAndLoginSetsIsLogin) {
    Fixture f;
    EXPECT_FALSE(f.state.isLogin);
    f.loggedIn();
    EXPECT_TRUE(f.state.isLogin);
    // The second entry has only a position. It must be kept, with its name unset, and not fail the
    // list.
    f.http.route({"http://backend.test/v1/leaderboard", false, true, "GET", 200,
                  R"({"Entries":[{"Position":0,"DisplayName":"A","StatValue":9},{"Position":1}]})"});
    std::vector<LeaderboardEntry> got;
    f.client.getLeaderBoard(
        "Fastest Cook", [&](const std::vector<LeaderboardEntry>& e) { got = e; }, [] { ADD_FAILURE(); });
    f.host.advance(50);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[1].DisplayName.has_value());
    // The login request was recorded first, so the last one is the leaderboard's. The space in the
    // statistic's name must be sent as %20.
    const auto& req = f.http.requests().back();
    EXPECT_EQ(req.url, "http://backend.test/v1/leaderboard?statistic=Fastest%20Cook");
    bool bearer = false;
    // Looks through all the headers, so the test does not depend on their order.
    for (auto& [k, v] : req.headers) bearer |= (k == "Authorization" && v == "Bearer t0k");
    EXPECT_TRUE(bearer);
}

// Values no valid answer holds (a negative count, version or rank; an empty
// player id) make the whole answer a failure: onError runs, nothing is handed on.
TEST(BackendClientAnswers, ValuesNoValidAnswerHoldsAreFailures) {
    using Call = std::function<void(Fixture&, std::function<void()> ok, std::function<void()> err)>;
    // These wrappers give every client call the same form, so one loop can run the whole table;
    // the results are dropped and only success or failure counts. The callbacks run after the
    // wrapper has returned, so ok is captured by value.
    const Call login = [](Fixture& f, auto ok, auto err) {
        f.client.login(
            LoginRequest::device(), [ok](const std::string&) { ok(); }, err);
    };
    const Call version = [](Fixture& f, auto ok, auto err) {
        f.client.getDataVersion([ok](const DataVersionResult&) { ok(); }, err);
    };
    const Call allData = [](Fixture& f, auto ok, auto err) {
        f.client.getAllData([ok](const AllDataResult&) { ok(); }, err);
    };
    // getDataVersion, getAllData and update all read answers from /v1/records, so a bad version is
    // tried on each of them.
    const Call update = [](Fixture& f, auto ok, auto err) {
        f.client.update(
            {{"coin", "5"}}, [ok](long long) { ok(); }, err);
    };
    const Call clear = [](Fixture& f, auto ok, auto err) {
        f.client.clearGem(
            5, [ok](long long) { ok(); }, err);
    };
    const Call gems = [](Fixture& f, auto ok, auto err) {
        f.client.getGem([ok](const GemResult&) { ok(); }, err);
    };
    const Call board = [](Fixture& f, auto ok, auto err) {
        f.client.getUserLeaderBoard(
            "Fastest Cook", [ok](const std::vector<LeaderboardEntry>&) { ok(); }, err);
    };
    // getRanking always answers: a failure hands on 0.
    const Call ranking = [](Fixture& f, auto ok, auto err) {
        // A ranking of 0 cannot be told from a failure here, so the table has no row that expects
        // 0 to succeed.
        f.client.getRanking([=](long long r) { r == 0 ? err() : ok(); });
    };
    // Zero is the lowest accepted value: data version 0, cleared 0 and position 0 pass, while -1
    // fails. Two rows test overflow: 18446744073709551615 is 2^64 - 1, which a signed 64-bit
    // number cannot hold, and 2147483648 is one more than the largest 32-bit int.
    const struct {
        const char* name;
        const char* path;
        const char* body;
        // This must stay a reference: the loop recognises the login rows by comparing addresses
        // with login, and a copy would never match.
        const Call& call;
        bool ok;
    } cases[] = {
        {"an empty player id", "/v1/login", R"({"PlayerId":"","SessionToken":"t"})", login, false},
        {"a player id", "/v1/login", R"({"PlayerId":"p","SessionToken":"t"})", login, true},
        {"data version -1", "/v1/records", R"({"DataVersion":-1,"Records":{}})", version, false},
        {"data version 0", "/v1/records", R"({"DataVersion":0,"Records":{}})", version, true},
        {"all data at version -2", "/v1/records", R"({"DataVersion":-2,"Records":{}})", allData, false},
        {"written at version -1", "/v1/records", R"({"DataVersion":-1})", update, false},
        {"written at a version past 64 bits", "/v1/records", R"({"DataVersion":18446744073709551615})",
         update, false},
        {"written at version 3", "/v1/records", R"({"DataVersion":3})", update, true},
        {"cleared -5", "/v1/gems/clear", R"({"Cleared":-5,"Balance":0})", clear, false},
        {"cleared 0", "/v1/gems/clear", R"({"Cleared":0,"Balance":0})", clear, true},
        {"a balance of -1", "/v1/gems", R"({"Balance":-1})", gems, false},
        {"ranking -1", "/v1/ranking", R"({"Ranking":-1})", ranking, false},
        {"ranking 7", "/v1/ranking", R"({"Ranking":7})", ranking, true},
        {"position -1", "/v1/leaderboard/around", R"({"Entries":[{"Position":-1}]})", board, false},
        {"position past an int", "/v1/leaderboard/around", R"({"Entries":[{"Position":2147483648}]})", board,
         false},
        {"a stat value of -5", "/v1/leaderboard/around", R"({"Entries":[{"Position":3,"StatValue":-5}]})",
         board, false},
        {"position 0, stat value 0", "/v1/leaderboard/around",
         R"({"Entries":[{"Position":0,"StatValue":0}]})", board, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // The login rows must start logged out. After loggedIn() the state and session would
        // already be set, and the checks at the end of the loop would say nothing about this
        // answer.
        if (&c.call != &login) f.loggedIn();
        f.http.route({std::string("http://backend.test") + c.path, false, true, "", 200, c.body});
        int ok = 0, err = 0;
        c.call(
            f, [&] { ++ok; }, [&] { ++err; });
        f.host.advance(50);
        EXPECT_EQ(ok, c.ok ? 1 : 0);
        EXPECT_EQ(err, c.ok ? 0 : 1);
        if (&c.call == &login) {
            // The flag and the session go together: a refused answer sets neither, an accepted one
            // sets both.
            EXPECT_EQ(f.state.isLogin, c.ok);
            EXPECT_EQ(f.client.hasSession(), c.ok);
        }
    }
}

// A list or a records map is taken whole or not at all: one bad entry fails the answer.
TEST(BackendClientAnswers, ListsAndRecordsAreTakenWholeOrNotAtAll) {
    // Builds {"Position":0} to {"Position":10}, with a comma before each but the first: one entry
    // more than the ten that may be handed on.
    std::string eleven;
    for (int i = 0; i < 11; ++i)
        eleven += std::string(i ? "," : "") + R"({"Position":)" + std::to_string(i) + "}";
    // Too many entries are cut to ten, not failed. An empty list depends on the call:
    // getLeaderBoard hands on 0 entries, while getUserLeaderBoard treats it as a failure.
    const struct {
        const char* name;
        const char* path;
        std::string body;
        int handed;  // entries or records handed on; -1: the answer failed
    } cases[] = {
        {"top ten of eleven", "/v1/leaderboard", R"({"Entries":[)" + eleven + "]}", 10},
        {"an empty top ten", "/v1/leaderboard", R"({"Entries":[]})", 0},
        {"a bad stat value after a good one", "/v1/leaderboard",
         R"({"Entries":[{"Position":0,"StatValue":5},{"Position":1,"StatValue":-5}]})", -1},
        {"nobody around the player", "/v1/leaderboard/around", R"({"Entries":[]})", -1},
        {"records", "/v1/records",
         R"({"DataVersion":1,"Records":{"stage":{"Value":"100"},"coin":{"Value":"5"}}})", 2},
        {"a record value that is no text", "/v1/records",
         R"({"DataVersion":1,"Records":{"stage":{"Value":"100"},"coin":{"Value":5}}})", -1},
        {"a record without a value", "/v1/records",
         R"({"DataVersion":1,"Records":{"stage":{"Value":"100"},"coin":{}}})", -1},
        {"a record that is no object", "/v1/records", R"({"DataVersion":1,"Records":{"stage":"100"}})", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.loggedIn();
        f.http.route({std::string("http://backend.test") + c.path, false, true, "GET", 200, c.body});
        // -2 means that no callback ran. No row expects it, so a call that never answers cannot
        // pass for a failure (-1) or an empty list (0).
        int handed = -2;
        auto entries = [&](const std::vector<LeaderboardEntry>& e) { handed = static_cast<int>(e.size()); };
        auto fail = [&] { handed = -1; };
        // The path chooses the client call. It is wrapped in a string so that the text is
        // compared, not the pointers.
        if (std::string(c.path) == "/v1/records")
            f.client.getAllData([&](const AllDataResult& r) { handed = static_cast<int>(r.records.size()); },
                                fail);
        else if (std::string(c.path) == "/v1/leaderboard")
            f.client.getLeaderBoard("Coin Balance", entries, fail);
        else f.client.getUserLeaderBoard("Coin Balance", entries, fail);
        f.host.advance(50);
        EXPECT_EQ(handed, c.handed);
    }
}

TEST(BackendClientAnswers, EachLoginSendsItsOwnFieldsAndAnUnknownKindSendsNothing) {
    // Bodies are compared as exact text, so a field of another login kind would fail the row, as
    // would keys out of alphabetical order.
    const struct {
        LoginRequest request;
        const char* body;  // nullptr: fails without a request
    } cases[] = {
        {LoginRequest::facebook("T0K"), R"({"token":"T0K","type":"facebook"})"},
        {LoginRequest::withEmail("a@b.c", "pw"), R"({"email":"a@b.c","pass":"pw","type":"email"})"},
        {LoginRequest::device(), R"({"device_id":"dev-1","type":"device"})"},
        {LoginRequest{"guest", "", "", ""}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.type);
        Fixture f;
        // The device id belongs to the client, not to the request: LoginRequest::device() takes no
        // argument, and "dev-1" gets into the expected body from here. The other kinds must not
        // send it.
        f.client.setDeviceId("dev-1");
        bool failed = false;
        // The success callback can be null because no route is added, so no login here succeeds.
        f.client.login(c.request, nullptr, [&] { failed = true; });
        f.host.advance(50);
        // Stops the test when the count is wrong, since the first request is read just below. The
        // unknown kind must fail before anything is sent.
        ASSERT_EQ(f.http.requests().size(), c.body ? 1u : 0u);
        if (c.body) {
            EXPECT_EQ(f.http.requests()[0].body, c.body);
        }
        EXPECT_TRUE(failed) << "no login route: the call fails either way";
    }
}
