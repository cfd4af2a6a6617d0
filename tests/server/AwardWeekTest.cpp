// Weekly prizes and the gem claim.

#include "ServerSuite.h"
#include "Week.h"

namespace wokaroo::server::testing {
namespace {

class AwardWeek : public ServerSuite<AwardWeek> {
protected:
    // Runs the server binary as a separate process on the suite's database and returns its exit
    // code and output.
    std::pair<int, std::string> award(const std::string& week) {
        return runCommand(kServerBinary, {"award-week", "--db", database(), "--week", week});
    }
    std::int64_t gems(const Session& s) {
        Reply r = api.get("/v1/gems", s.token);
        EXPECT_EQ(r.status, 200);
        // A missing Balance gives -1, which no test can mistake for an empty purse.
        return r.body.value("Balance", -1);
    }
    // Puts a "Fastest Cook" value into another week's board, past the API (which only writes the
    // current week).
    void postInWeek(const std::string& deviceId, const std::string& week, std::int64_t value) {
        auto store = openDatabase();
        // The hash input must match the one stored at login, and the device must have logged in
        // before. If it has not, the assertion leaves only this helper and the calling test runs
        // on.
        auto player = store->findCredential(CredentialKind::Device, sha256Hex("device:" + deviceId));
        ASSERT_TRUE(player);
        store->setStatistic(player->player.id, "Fastest Cook", week, value);
    }
};

TEST_F(AwardWeek, PaysTheTopTenOncePerWeek) {
    const std::string week = "2020-W10";
    std::vector<Session> players;
    for (int i = 0; i < 12; ++i) {
        const std::string device = "award-" + randomHex(10);
        players.push_back(api.login({{"type", "device"}, {"device_id", device}}));
        // Player 0 is the fastest; player 11 posts no value.
        postInWeek(device, week, i == 11 ? 0 : 590000 - i * 1000);
    }
    // The all-time board is no part of the prize.
    Session coins = api.newPlayer();
    api.post("/v1/statistics", {{"StatisticName", "Coin Balance"}, {"Value", 999999}}, coins.token);

    auto [rc, out] = award(week);
    ASSERT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("paid 10 players"), std::string::npos) << out;
    // Higher values rank first: 590000 for player 0, 589000 for player 1 and so on. Ranks 3 to 5
    // share one prize and 6 to 10 another; player 10 has a value but comes eleventh and gets
    // nothing.
    const std::int64_t expected[] = {10, 8, 6, 6, 6, 3, 3, 3, 3, 3, 0, 0};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(gems(players[i]), expected[i]) << "rank " << i + 1;
    EXPECT_EQ(gems(coins), 0);

    auto [rc2, out2] = award(week);
    // A repeated run succeeds without paying, so the command can be run again for the same week.
    EXPECT_EQ(rc2, 0);
    EXPECT_NE(out2.find("already paid"), std::string::npos) << out2;
    EXPECT_EQ(gems(players[0]), 10);
}

TEST_F(AwardWeek, RefusesWeeksThatHaveNotEndedOrDoNotExist) {
    const std::int64_t now = SystemClock().nowSeconds();
    Session s = api.newPlayer();
    ASSERT_EQ(
        api.post("/v1/statistics", {{"StatisticName", "Fastest Cook"}, {"Value", 5000}}, s.token).status,
        200);
    // The running week, the next one and a far one have not ended. ISO year 2025 has only 52
    // weeks, so its W53 does not exist, and the last two are no weeks at all.
    for (const std::string& week :
         {isoWeekId(now), isoWeekId(now + 7 * 86400), std::string("2099-W01"), std::string("2025-W53"),
          std::string("2026-W99"), std::string("x'; --")}) {
        auto [rc, out] = award(week);
        EXPECT_NE(rc, 0) << week << ": " << out;
        EXPECT_EQ(out.find("paid"), std::string::npos) << week << ": " << out;
    }
    EXPECT_EQ(gems(s), 0);  // the running week paid nothing
}

TEST(AwardWeekCommand, RefusesADatabaseThatDoesNotExist) {
    const auto dir = makeTempDir("award-nodb");
    const auto missing = dir / "mistyped.sqlite";
    EXPECT_NE(runCommand(kServerBinary, {"award-week", "--db", missing.string(), "--week", "2020-W10"}).first,
              0);
    // SQLite by default creates a missing file when opening it, so a mistyped path must be refused
    // before that happens.
    EXPECT_FALSE(std::filesystem::exists(missing));
    std::filesystem::remove_all(dir);
}

TEST_F(AwardWeek, ClearingKeepsGemsGrantedAfterTheRead) {
    const std::string device = "claim-" + randomHex(10);
    Session s = api.login({{"type", "device"}, {"device_id", device}});
    // These weeks differ from the one paid above, because a week is paid only once per database.
    postInWeek(device, "2001-W01", 5000);
    ASSERT_EQ(award("2001-W01").first, 0);
    const std::int64_t read = gems(s);
    ASSERT_EQ(read, 10);

    // Another week's prize lands between the read and the take-off.
    postInWeek(device, "2001-W02", 5000);
    ASSERT_EQ(award("2001-W02").first, 0);

    // The claim names the amount that was read. The balance is 20 by now, so taking 10 leaves the
    // later prize in place, where setting it to zero would lose it.
    Reply clear = api.post("/v1/gems/clear", {{"Amount", read}}, s.token);
    ASSERT_EQ(clear.status, 200) << clear.raw;
    EXPECT_EQ(clear.body, json({{"Cleared", 10}, {"Balance", 10}}));

    // More than the balance takes the balance, never below zero.
    Reply all = api.post("/v1/gems/clear", {{"Amount", 1000}}, s.token);
    EXPECT_EQ(all.body, json({{"Cleared", 10}, {"Balance", 0}}));
    EXPECT_EQ(gems(s), 0);

    for (const json& bad : {json(-1), json(1.5), json("10"), json(nullptr)})
        EXPECT_EQ(api.post("/v1/gems/clear", {{"Amount", bad}}, s.token).status, 400) << bad.dump();
}

}  // namespace
}  // namespace wokaroo::server::testing
