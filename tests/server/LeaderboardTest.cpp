// Ranking: top ten, around the player, ties, names. One fresh board per suite.

#include "ServerSuite.h"

namespace wokaroo::server::testing {
namespace {

class Leaderboards : public ServerSuite<Leaderboards> {
protected:
    void post(const Session& s, const char* stat, std::int64_t value) {
        Reply r = api.post("/v1/statistics", {{"StatisticName", stat}, {"Value", value}}, s.token);
        ASSERT_EQ(r.status, 200) << r.raw;
    }
    json board(const Session& s, const std::string& query) {
        Reply r = api.get("/v1/leaderboard" + query, s.token);
        EXPECT_EQ(r.status, 200) << r.raw;
        return r.body["Entries"];
    }
    static std::vector<std::int64_t> values(const json& entries) {
        std::vector<std::int64_t> v;
        for (const auto& e : entries) v.push_back(e.value("StatValue", -1));
        return v;
    }
};

TEST_F(Leaderboards, RankHighestFirstWithEarlierSubmissionWinningTies) {
    // Twelve players on "Fastest Cook"; b and c tie, b posted first; z posts 0 (no value).
    std::map<std::string, Session> p;
    const std::pair<const char*, std::int64_t> posts[] = {{"a", 500}, {"b", 900}, {"c", 900}, {"d", 100},
                                                          {"e", 700}, {"f", 300}, {"g", 800}, {"h", 200},
                                                          {"i", 600}, {"j", 400}, {"k", 50},  {"z", 0}};
    for (const auto& [name, value] : posts) {
        p[name] = api.newPlayer();
        api.post("/v1/display-name", {{"DisplayName", std::string("cook ") + name}}, p[name].token);
        post(p[name], "Fastest Cook", value);
    }
    const std::string q = "?statistic=Fastest%20Cook";

    json top = board(p["a"], q);
    ASSERT_EQ(top.size(), 10u);
    EXPECT_EQ(values(top), (std::vector<std::int64_t>{900, 900, 800, 700, 600, 500, 400, 300, 200, 100}));
    EXPECT_EQ(top[0], json({{"Position", 0}, {"DisplayName", "cook b"}, {"StatValue", 900}}));
    EXPECT_EQ(top[1]["DisplayName"], "cook c");
    for (size_t i = 0; i < top.size(); ++i) EXPECT_EQ(top[i]["Position"], i);

    // Around: own entry first, then neighbours in rank order.
    json aroundK = board(p["k"], "/around" + q);
    EXPECT_EQ(aroundK[0], json({{"Position", 10}, {"DisplayName", "cook k"}, {"StatValue", 50}}));
    EXPECT_EQ(values(aroundK), (std::vector<std::int64_t>{50, 500, 400, 300, 200, 100}));

    // A player without a value still gets an own entry, placed after the ranked ones.
    json aroundZ = board(p["z"], "/around" + q);
    EXPECT_EQ(aroundZ[0], json({{"Position", 11}, {"DisplayName", "cook z"}}));

    // c overtakes with a new value; b, re-posting its old value, keeps its place among equals.
    post(p["c"], "Fastest Cook", 950);
    post(p["b"], "Fastest Cook", 900);
    top = board(p["a"], q);
    EXPECT_EQ(top[0]["DisplayName"], "cook c");
    EXPECT_EQ(top[1]["DisplayName"], "cook b");
    EXPECT_EQ(board(p["b"], "/around" + q)[0]["Position"], 1);
}

TEST_F(Leaderboards, StatisticsHaveSeparateBoardsAndNamesAreOptional) {
    Session rich = api.newPlayer();
    Session poor = api.newPlayer();
    post(rich, "Coin Balance", 123456789);
    post(poor, "Coin Balance", 3);
    const std::string q = "?statistic=Coin%20Balance";
    json top = board(rich, q);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0], json({{"Position", 0}, {"StatValue", 123456789}}));  // no DisplayName key
    EXPECT_EQ(board(poor, "/around" + q)[0], json({{"Position", 1}, {"StatValue", 3}}));

    Session fresh = api.newPlayer();
    EXPECT_EQ(board(fresh, "/around" + q)[0], json({{"Position", 2}}));
}

}  // namespace
}  // namespace wokaroo::server::testing
