// Every shipped level played by the bot with three seeds: three stars at the
// skilled pace, passed at the casual pace, and passed with one plate in ten
// wrong. One case per stage, seed and third of the stage, so that they run side
// by side.
#include <cstdint>
#include <sstream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "support/AppOnTestHost.h"
#include "support/LevelBot.h"

using namespace wok;
using wok::testing::AppOnTestHost;
using wok::testing::BotPace;
using wok::testing::BotRun;
using wok::testing::BotSlips;
using wok::testing::kCasualPace;
using wok::testing::kSkilledPace;
using wok::testing::LevelBot;

namespace {

constexpr int kLevels = 36;

// A new player's app for each level, started with the seed; the slips draw from it too.
BotRun playOnce(int stage, int level, uint64_t seed, BotPace pace = kSkilledPace, int slipEvery = 0,
                AppOnTestHost* keep = nullptr) {
    AppOnTestHost own(WOKAROO_RES_DIR);
    AppOnTestHost& a = keep ? *keep : own;
    a.makeApp("http://backend.test", "/tmp", seed);
    a.app->start();
    a.host.advance(800);
    if (!a.app->gameStarted()) return {.stuck = "the game to start"};
    LevelBot bot(a, pace, BotSlips{.every = slipEvery, .seed = seed});
    return bot.play(stage, level);
}

std::string describe(int stage, int level, uint64_t seed, const BotRun& r) {
    std::ostringstream s;
    s << "level " << stage << "-" << level << " seed " << seed << ": " << r.stars << " stars, coins "
      << r.coins << " of max_coin " << r.maxCoin << ", lost " << r.lost << " of " << r.customers
      << " (served " << r.served << ", the least patience left at a serve " << r.leastLeftMs / 1000 << " s), "
      << r.slips << " plates wrong, idle " << r.idleMs / 1000 << " s of " << r.playedMs / 1000 << " s";
    if (!r.ended) s << ", did not end";
    if (!r.stuck.empty()) s << ", stuck waiting for " << r.stuck;
    return s.str();
}

bool passed(const BotRun& r) { return r.ended && r.stars >= 1 && r.stuck.empty(); }

// The two paces the levels are tuned for; a faster casual row would tune them for nobody.
TEST(LevelBotPace, TheSkilledAndTheCasualPlayersHands) {
    struct Row {
        BotPace pace;
        double dragMs, stirTurnMs, gapMs, noticeMs;
    };
    for (const Row& r : {Row{kSkilledPace, 800, 700, 300, 0}, Row{kCasualPace, 1400, 1100, 800, 1000}}) {
        EXPECT_EQ(r.pace.dragMs, r.dragMs);
        EXPECT_EQ(r.pace.stirTurnMs, r.stirTurnMs);
        EXPECT_EQ(r.pace.gapMs, r.gapMs);
        EXPECT_EQ(r.pace.noticeMs, r.noticeMs);
    }
}

// The slips are real: a plate that slips loses its tip, and one plate in ten slips.
TEST(LevelBotSlips, EveryNthPlateLeavesAWishOut) {
    struct Row {
        int stage, level, every;
        int slips;    // plates wrong
        bool noTips;  // no plate perfect
    };
    for (const Row& row : {Row{1, 6, 1, 5, true}, Row{1, 36, 10, 2, false}, Row{3, 36, 10, 2, false}}) {
        AppOnTestHost a(WOKAROO_RES_DIR);
        const BotRun r = playOnce(row.stage, row.level, 1, kSkilledPace, row.every, &a);
        ASSERT_TRUE(r.ended) << describe(row.stage, row.level, 1, r);
        EXPECT_EQ(r.slips, row.slips) << describe(row.stage, row.level, 1, r);
        const long long tips = a.app->game()->result().tip;
        EXPECT_EQ(tips == 0, row.noTips) << describe(row.stage, row.level, 1, r) << ", tips " << tips;
    }
}

// A third of a stage's levels: 1-12, 13-24 or 25-36.
constexpr int kPartLevels = kLevels / 3;

// One sitting from the first level, each next one from the result's next and the
// level list's play: the tutorial's steps run on into level 2 (its hint, which the
// bot never taps), and the tips follow.
TEST(LevelBotSitting, ANewPlayerPlaysTheFirstLevelsOfStageOneInARow) {
    AppOnTestHost a(WOKAROO_RES_DIR);
    a.launch();
    ASSERT_TRUE(a.app->gameStarted());
    LevelBot bot(a);
    BotRun r = bot.play(1, 1);
    EXPECT_TRUE(r.ended && r.stars == 3 && r.stuck.empty()) << describe(1, 1, 1, r);
    for (int level = 2; level <= 9; ++level) {
        r = bot.playNext();
        ASSERT_EQ(a.app->vars().level, level) << r.stuck;
        EXPECT_TRUE(r.ended && r.stars == 3 && r.stuck.empty()) << describe(1, level, 1, r);
    }
}

struct LevelBotRun : ::testing::TestWithParam<std::tuple<int, uint64_t, int>> {
    // Plays the case's levels and checks each run.
    template <class Check>
    void playEach(BotPace pace, int slipEvery, Check check) {
        const auto [stage, seed, part] = GetParam();
        for (int level = (part - 1) * kPartLevels + 1; level <= part * kPartLevels; ++level) {
            const BotRun r = playOnce(stage, level, seed, pace, slipEvery);
            check(stage, level, r, describe(stage, level, seed, r));
        }
    }
};

TEST_P(LevelBotRun, EveryLevelEndsWithThreeStars) {
    playEach(kSkilledPace, 0, [](int, int, const BotRun& r, const std::string& what) {
        EXPECT_TRUE(r.ended && r.stars == 3 && r.stuck.empty()) << what;
    });
}

// The first levels of stage 1 keep a new player busy: at most 15 % of the level
// with no order open at the counter and nothing in the wok.
TEST_P(LevelBotRun, EveryLevelIsPassedAtACasualPace) {
    playEach(kCasualPace, 0, [](int stage, int level, const BotRun& r, const std::string& what) {
        EXPECT_TRUE(passed(r)) << what;
        const bool busy = stage == 1 && level <= 6;
        EXPECT_TRUE(!busy || r.idleMs <= 0.15 * r.playedMs) << what;
    });
}

TEST_P(LevelBotRun, OnePlateInTenWrongStillPassesAtTheSkilledPace) {
    playEach(kSkilledPace, 10, [](int, int, const BotRun& r, const std::string& what) {
        EXPECT_TRUE(passed(r) && r.slips >= 1) << what;
    });
}

std::string caseName(const ::testing::TestParamInfo<LevelBotRun::ParamType>& info) {
    const int part = std::get<2>(info.param);
    return "stage" + std::to_string(std::get<0>(info.param)) + "_seed" +
           std::to_string(std::get<1>(info.param)) + "_levels" +
           std::to_string((part - 1) * kPartLevels + 1) + "to" + std::to_string(part * kPartLevels);
}

INSTANTIATE_TEST_SUITE_P(Stages, LevelBotRun,
                         ::testing::Combine(::testing::Values(1, 2, 3), ::testing::Values(1u, 2u, 3u),
                                            ::testing::Values(1, 2, 3)),
                         caseName);

// Stage 1 is where a casual player learns: one plate in ten wrong still passes it.
struct LevelBotCasualSlips : LevelBotRun {};

TEST_P(LevelBotCasualSlips, OnePlateInTenWrongStillPassesStageOneAtACasualPace) {
    playEach(kCasualPace, 10, [](int, int, const BotRun& r, const std::string& what) {
        EXPECT_TRUE(passed(r) && r.slips >= 1) << what;
    });
}

INSTANTIATE_TEST_SUITE_P(StageOne, LevelBotCasualSlips,
                         ::testing::Combine(::testing::Values(1), ::testing::Values(1u, 2u, 3u),
                                            ::testing::Values(1, 2, 3)),
                         caseName);

}  // namespace
