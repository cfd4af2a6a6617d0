// The longest level of stage 3 (the most customers, the later level on a tie),
// played whole by the level bot, headless and without drawing; the bot lets
// idle time pass in frames of at most 100 ms.
//   BM_LevelSim/0  at the skilled pace, /1 at the casual pace; one level per
//                  iteration; x_real_time = game time / wall time
#include <chrono>
#include <fstream>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "support/AppOnTestHost.h"
#include "support/LevelBot.h"

using namespace wok;

namespace {

constexpr int kStage = 3;

int longestLevel() {
    std::ifstream in(std::string(WOKAROO_RES_DIR) + "/dat/stage_3.json");
    const nlohmann::json levels = nlohmann::json::parse(in, nullptr, false);
    int best = 1, most = -1;
    for (size_t i = 0; levels.is_array() && i < levels.size(); ++i) {
        const int n = levels[i].value("customer", 0);
        if (n >= most) {
            most = n;
            best = int(i) + 1;
        }
    }
    return best;
}

void BM_LevelSim(benchmark::State& st) {
    const int level = longestLevel();
    const wok::testing::BotPace pace =
        st.range(0) == 0 ? wok::testing::kSkilledPace : wok::testing::kCasualPace;
    double gameMs = 0, wallMs = 0;
    int stars = 0, lost = 0;
    double leastLeft = 0;
    for (auto _ : st) {
        st.PauseTiming();
        wok::testing::AppOnTestHost a(WOKAROO_RES_DIR);
        a.launch();
        wok::testing::LevelBot bot(a, pace);
        st.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const wok::testing::BotRun r = bot.play(kStage, level);
        wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        gameMs += r.playedMs;
        stars = r.stars;
        lost = r.lost;
        leastLeft = r.leastLeftMs;
    }
    st.counters["level"] = level;
    st.counters["game_s"] = gameMs / 1000 / double(st.iterations());
    st.counters["x_real_time"] = wallMs > 0 ? gameMs / wallMs : 0;
    st.counters["stars"] = stars;
    st.counters["lost"] = lost;
    st.counters["least_patience_left_s"] = leastLeft / 1000;
}
BENCHMARK(BM_LevelSim)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
