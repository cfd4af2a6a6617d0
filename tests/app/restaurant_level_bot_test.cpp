// Every shipped level, played by the bot at a human pace with three seeds,
// ends with three stars. One case per stage, seed and third of the stage, so that
// they run side by side.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <tuple>

#include "support/AppOnTestHost.h"
#include "support/LevelBot.h"

using namespace wok;
using wok::testing::AppOnTestHost;
using wok::testing::BotRun;
using wok::testing::LevelBot;

namespace {

constexpr int kLevels = 36;

// A new player's app for each level, started with the seed.
BotRun playOnce(int stage, int level, uint64_t seed) {
    AppOnTestHost a(WOKAROO_RES_DIR);
    a.makeApp("http://backend.test", "/tmp", seed);
    a.app->start();
    a.host.advance(800);
    if (!a.app->gameStarted()) return {};
    LevelBot bot(a);
    return bot.play(stage, level);
}

std::string describe(int stage, int level, uint64_t seed, const BotRun& r) {
    std::ostringstream s;
    s << "level " << stage << "-" << level << " seed " << seed << ": " << r.stars << " stars, coins " << r.coins
      << " of max_coin " << r.maxCoin << ", lost " << r.lost << " of " << r.customers << " (served " << r.served
      << ", the least patience left at a serve " << r.leastLeftMs / 1000 << " s)";
    if (!r.ended) s << ", did not end";
    if (!r.stuck.empty()) s << ", stuck waiting for " << r.stuck;
    return s.str();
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

struct LevelBotRun : ::testing::TestWithParam<std::tuple<int, uint64_t, int>> {};

TEST_P(LevelBotRun, EveryLevelEndsWithThreeStars) {
    const auto [stage, seed, part] = GetParam();
    for (int level = (part - 1) * kPartLevels + 1; level <= part * kPartLevels; ++level) {
        const BotRun r = playOnce(stage, level, seed);
        EXPECT_TRUE(r.ended && r.stars == 3 && r.stuck.empty()) << describe(stage, level, seed, r);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, LevelBotRun,
                         ::testing::Combine(::testing::Values(1, 2, 3), ::testing::Values(1u, 2u, 3u),
                                            ::testing::Values(1, 2, 3)),
                         [](const auto& info) {
                             const int part = std::get<2>(info.param);
                             return "stage" + std::to_string(std::get<0>(info.param)) + "_seed" +
                                    std::to_string(std::get<1>(info.param)) + "_levels" +
                                    std::to_string((part - 1) * kPartLevels + 1) + "to" +
                                    std::to_string(part * kPartLevels);
                         });

}  // namespace
