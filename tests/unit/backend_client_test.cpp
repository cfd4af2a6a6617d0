#include <gtest/gtest.h>

#include "core/BackendClient.h"
#include "platform/test/TestHost.h"
#include "platform/test/net/TestHttp.h"

using namespace wok;

namespace {

struct Fixture {
    TestHost host;
    TestHttp http{host.clock};
    AppState state;
    BackendClient client{http, state, "http://backend.test", [this](std::function<void()> f) { host.engine.nextFrame(std::move(f)); }};
    Fixture() { host.engine.addPollable(&http); }

    void loggedIn() {
        http.route({"http://backend.test/v1/login", false, false, "POST", 200, R"({"PlayerId":"p1","SessionToken":"t0k"})"});
        client.login(LoginRequest::device(), [](const std::string&) {}, [] { ADD_FAILURE(); });
        host.advance(50);
    }
};

}  // namespace

TEST(BackendClientAnswers, WronglyShapedAnswersAreFailures) {
    // Each body answers GET /v1/gems; only the first is a success.
    const struct { const char* body; int status; bool ok; } cases[] = {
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
        Fixture f;
        f.loggedIn();
        f.http.route({"http://backend.test/v1/gems", false, false, "GET", c.status, c.body});
        int ok = 0, err = 0;
        f.client.getGem([&](const GemResult& g) { ++ok; EXPECT_EQ(g.Balance, 3); }, [&] { ++err; });
        f.host.advance(50);
        EXPECT_EQ(ok, c.ok ? 1 : 0) << c.body;
        EXPECT_EQ(err, c.ok ? 0 : 1) << c.body;
    }
}

TEST(BackendClientAnswers, SessionTokenGoesInTheHeaderAndLoginSetsIsLogin) {
    Fixture f;
    EXPECT_FALSE(f.state.isLogin);
    f.loggedIn();
    EXPECT_TRUE(f.state.isLogin);
    f.http.route({"http://backend.test/v1/leaderboard", false, true, "GET", 200,
                  R"({"Entries":[{"Position":0,"DisplayName":"A","StatValue":9},{"Position":1}]})"});
    std::vector<LeaderboardEntry> got;
    f.client.getLeaderBoard("Fastest Cook", [&](const std::vector<LeaderboardEntry>& e) { got = e; }, [] { ADD_FAILURE(); });
    f.host.advance(50);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[1].DisplayName.has_value());
    const auto& req = f.http.requests().back();
    EXPECT_EQ(req.url, "http://backend.test/v1/leaderboard?statistic=Fastest%20Cook");
    bool bearer = false;
    for (auto& [k, v] : req.headers) bearer |= (k == "Authorization" && v == "Bearer t0k");
    EXPECT_TRUE(bearer);
}
