// Frame cost of the kitchen mid-stir: the fire, two smokes and a full wok
// (oil, spice, two chilies, two eggs), a finger circling over the wok; and
// under the first level's step-2 tutorial overlay, the hand demonstrating.
//   BM_KitchenMidStir          engine frame + draw-list building, no pixels
//   BM_KitchenTutorialOverlay  the same, with the overlay up
#include <cmath>

#include <benchmark/benchmark.h>

#include "kitchen/Cooking.h"
#include "support/AppOnTestHost.h"

using namespace wok;

namespace {

// The whole app on the test host, at its title.
struct Launched : testing::AppOnTestHost {
    Cooking* k = nullptr;

    Launched() : AppOnTestHost(WOKAROO_RES_DIR) { launch(); }
    DrawList frame() {
        host.clock.advance(TestHost::kFrameMs);
        host.engine.frame();
        return host.engine.buildDrawList();
    }
};

struct KitchenFrame : Launched {
    double angle = 0;

    KitchenFrame() {
        startFreeCook(*app);
        host.advance(400);
        k = host.engine.scenes().get<Cooking>("Cooking");
        for (const char* id : {"oil", "", "spice", "chili", "chili", "", "egg", "egg"}) {
            if (!*id) {
                host.stir(k->stirCentre(), 40, 1.1);
            } else {
                host.drag(*k->hitCentre(id), *k->hitCentre("pan"));
            }
            host.advance(1000);
        }
        k->effect().smokes(1);
        const Point c = k->stirCentre();
        host.engine.input().pushTouch(TouchPhase::Began, c.x, c.y - 40);
        host.frame();
    }
    void step() {
        if (k->effect().count() < 2) k->effect().smokes(1);
        angle += 0.25;
        const Point c = k->stirCentre();
        host.engine.input().pushTouch(TouchPhase::Moved, c.x + 40 * std::sin(angle),
                                      c.y - 40 * std::cos(angle));
        host.clock.advance(TestHost::kFrameMs);
        host.engine.frame();
    }
};

void BM_KitchenMidStir(benchmark::State& st) {
    KitchenFrame f;
    size_t cmds = 0;
    for (auto _ : st) {
        f.step();
        DrawList dl = f.host.engine.buildDrawList();
        cmds = dl.cmds.size();
        benchmark::DoNotOptimize(dl);
    }
    st.counters["draw_cmds"] = double(cmds);
    st.counters["fire"] = f.host.find("fire") && f.host.find("fire")->visible ? 1 : 0;
    st.counters["stirring"] = f.k->gesture().following() ? 1 : 0;
    st.counters["wok_items"] = double(f.k->wok().items().size());
    st.counters["smokes"] = double(f.k->effect().count());
}
BENCHMARK(BM_KitchenMidStir)->Unit(benchmark::kMicrosecond);

void BM_KitchenTutorialOverlay(benchmark::State& st) {
    Launched f;
    f.cookForTest(
        GuideRecord{.show = true, .repeat = 1, .fried_egg = false, .base = "fried_rice", .dish = ""}, 1, 1);
    f.host.advance(300);
    f.restaurant().enterKitchen(false);
    f.host.advance(1000);
    f.k = f.host.engine.scenes().get<Cooking>("Cooking");
    size_t cmds = 0;
    for (auto _ : st) {
        DrawList dl = f.frame();
        cmds = dl.cmds.size();
        benchmark::DoNotOptimize(dl);
    }
    st.counters["draw_cmds"] = double(cmds);
    st.counters["overlay"] = f.k->tutorialOverlay() ? 1 : 0;
}
BENCHMARK(BM_KitchenTutorialOverlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
