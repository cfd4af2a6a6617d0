// Frame cost of a level at the cart: six customers (three ordering with their
// patience bars, three in the line), the top bar's fill tween running, a coin
// flight, and the three orders' cards in the kitchen following the bars.
//   BM_RestaurantSixCustomers  engine frame + draw-list building, no pixels
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "kitchen/Cooking.h"
#include "restaurant/Game.h"
#include "support/AppOnTestHost.h"
#include "support/ResOverlay.h"

using namespace wok;
using nlohmann::json;

namespace {

json level() {
    json orders = json::array();
    for (int i = 0; i < 6; ++i)
        orders.push_back({{"id", i % 2 ? "mie_tektek" : "fried_rice"},
                          {"price", 5},
                          {"dish_price", 1},
                          {"fried_egg", "1"},
                          {"tip", 1},
                          {"pickle", "true"},
                          {"cracker", "true"},
                          {"add", json::array({"ayam", "double_chili"})},
                          {"patience", 1e6}});
    return {
        {"customer", 6},
        {"queque", 6},
        {"delay", 500},
        {"max_coin", 20},
        {"guide",
         {{"show", "false"}, {"repeat", 0}, {"fried_egg", "false"}, {"base", "fried_rice"}, {"dish", ""}}},
        {"order", orders}};
}

// The overlay is a base so that it is made before the host that reads it.
struct WithRes {
    testing::ResOverlay res{WOKAROO_RES_DIR};
};

struct RestaurantFrame : WithRes, testing::AppOnTestHost {
    Game* game = nullptr;
    int frames = 0;

    RestaurantFrame() : AppOnTestHost(res.str()) {
        launch();
        app->gameData().updateIngredient("ayam", 1);
        res.put("dat/stage_2.json", json::array({level()}).dump());
        startLevel(*app, 2, 1);
        game = app->game();
        host.advance(8000);
    }
    void step() {
        // The fill tween runs 1000 ms: start it anew every second.
        if (frames++ % 60 == 0) game->hud().setObjective(frames % 120 ? 15 : 5, 20);
        // A pile of five coins takes a second: start one each second.
        if (frames % 60 == 1) game->customerServed(300, 150, 4, 1, {});
        host.clock.advance(TestHost::kFrameMs);
        host.engine.frame();
    }
};

void BM_RestaurantSixCustomers(benchmark::State& st) {
    RestaurantFrame f;
    size_t cmds = 0;
    for (auto _ : st) {
        f.step();
        DrawList dl = f.host.engine.buildDrawList();
        cmds = dl.cmds.size();
        benchmark::DoNotOptimize(dl);
    }
    int bars = 0;
    for (int i = 1; i <= Game::kSlots; ++i)
        if (Customer* c = f.game->slot(i); c && c->barShown()) ++bars;
    st.counters["draw_cmds"] = double(cmds);
    st.counters["customers"] = double(Game::kCustomers - f.game->pool().size());
    st.counters["bars"] = bars;
    st.counters["coins_in_flight"] = f.game->flights().empty() ? 0 : double(f.game->flights().back()->left());
    st.counters["cards"] = double(f.host.engine.scenes().get<Cooking>("Cooking")->miniMap().stack().size());
}
BENCHMARK(BM_RestaurantSixCustomers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
