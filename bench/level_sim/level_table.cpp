// Every shipped level played by the level bot, one row per level and way of
// playing, as CSV on stdout: the figures the level ramp is tuned by, and the
// data of tools/plot_ramp.py.
//   level_table [--seeds N] [--stage S]
// Each row is the worst of its seeds: the fewest stars, the least patience left,
// the longest play and the largest idle share.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/AppOnTestHost.h"
#include "support/LevelBot.h"

using namespace wok;
using wok::testing::BotPace;
using wok::testing::BotRun;
using wok::testing::BotSlips;

namespace {

struct Way {
    const char* name;
    BotPace pace;
    int every;  // one plate in `every` slips; 0 none
};
constexpr Way kWays[] = {
    {"skilled", wok::testing::kSkilledPace, 0},
    {"casual", wok::testing::kCasualPace, 0},
    {"skilled_slips", wok::testing::kSkilledPace, 10},
    {"casual_slips", wok::testing::kCasualPace, 10},
};

BotRun playOnce(int stage, int level, uint64_t seed, const Way& way) {
    wok::testing::AppOnTestHost a(WOKAROO_RES_DIR);
    a.makeApp("http://backend.test", "/tmp", seed);
    a.app->start();
    a.host.advance(800);
    if (!a.app->gameStarted()) return {.stuck = "the game to start"};
    wok::testing::LevelBot bot(a, way.pace, BotSlips{.every = way.every, .seed = seed});
    return bot.play(stage, level);
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 3, onlyStage = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--seeds")) seeds = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--stage")) onlyStage = std::atoi(argv[i + 1]);
        else {
            std::fprintf(stderr, "usage: level_table [--seeds N] [--stage S]\n");
            return 2;
        }
    }
    std::printf(
        "stage,level,way,customers,max_coin,stars,coins,lost,least_left_s,played_s,idle_share,slips,stuck\n");
    for (int stage = 1; stage <= 3; ++stage) {
        if (onlyStage && stage != onlyStage) continue;
        for (int level = 1; level <= 36; ++level) {
            for (const Way& way : kWays) {
                int stars = 3, lost = 0, slips = 0, customers = 0;
                double coins = 1e9, maxCoin = 0, least = 1e18, played = 0, idle = 0;
                std::string stuck;
                for (int seed = 1; seed <= seeds; ++seed) {
                    const BotRun r = playOnce(stage, level, uint64_t(seed), way);
                    stars = std::min(stars, r.ended ? r.stars : 0);
                    coins = std::min(coins, r.coins);
                    maxCoin = r.maxCoin;
                    customers = r.customers;
                    lost = std::max(lost, r.lost);
                    slips = std::max(slips, r.slips);
                    least = std::min(least, r.leastLeftMs);
                    played = std::max(played, r.playedMs);
                    if (r.playedMs > 0) idle = std::max(idle, r.idleMs / r.playedMs);
                    if (stuck.empty()) stuck = r.stuck;
                }
                std::printf("%d,%d,%s,%d,%g,%d,%g,%d,%.1f,%.1f,%.3f,%d,%s\n", stage, level, way.name,
                            customers, maxCoin, stars, coins, lost, least / 1000, played / 1000, idle, slips,
                            stuck.c_str());
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
