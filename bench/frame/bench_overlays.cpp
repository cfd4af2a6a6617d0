// Costs of the menu overlays in the whole app on the test host (no pixels):
//   BM_AchievementListDrag  one frame of a finger dragging the achievement list, with the draw list
//   BM_BuildOverlay/<n>     showing an overlay: built at the frame's safe point, its will-show included
#include <cmath>

#include <benchmark/benchmark.h>

#include "menus/AchievementMenu.h"
#include "support/AppOnTestHost.h"

using namespace wok;

namespace {

struct MenuApp : testing::AppOnTestHost {
    MenuApp() : AppOnTestHost(WOKAROO_RES_DIR) { launch(); }
    void show(const char* name, nlohmann::json params = nlohmann::json::object()) {
        host.engine.scenes().showOverlay(name, SceneOptions{.params = std::move(params)});
    }
    void frame() {
        host.clock.advance(TestHost::kFrameMs);
        host.engine.frame();
    }
};

void BM_AchievementListDrag(benchmark::State& st) {
    MenuApp f;
    f.show(AchievementMenu::kName);
    f.host.advance(100);
    const Bounds b = f.host.find("achievement_list_area")->contentBounds();
    const Point p{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    f.host.engine.input().pushTouch(TouchPhase::Began, p.x, p.y);
    f.frame();
    double t = 0;
    size_t cmds = 0;
    for (auto _ : st) {
        t += 0.05;
        f.host.engine.input().pushTouch(TouchPhase::Moved, p.x, p.y - 300 * (0.5 - 0.5 * std::cos(t)));
        f.frame();
        DrawList dl = f.host.engine.buildDrawList();
        cmds = dl.cmds.size();
        benchmark::DoNotOptimize(dl);
    }
    auto* m = dynamic_cast<AchievementMenu*>(f.host.engine.scenes().overlay());
    st.counters["draw_cmds"] = double(cmds);
    st.counters["list_y"] = m ? m->listY() : 1;
}
BENCHMARK(BM_AchievementListDrag)->Unit(benchmark::kMicrosecond);

const char* const kOverlays[] = {"BonusMenu", "BuyCoin",   "AchievementMenu", "Leaderboard",
                                 "Statistic", "Challenge", "ChallengeResult", "Login"};

void BM_BuildOverlay(benchmark::State& st) {
    MenuApp f;
    const char* name = kOverlays[st.range(0)];
    const nlohmann::json params =
        std::string(name) == "BonusMenu" ? nlohmann::json{{"day", 3}} : nlohmann::json::object();
    for (auto _ : st) {
        f.show(name, params);
        f.host.engine.frame();  // the build runs at the safe point of this frame
        st.PauseTiming();
        f.host.engine.scenes().hideOverlay(0);
        f.frame();
        f.app->popup().free();
        st.ResumeTiming();
    }
    st.SetLabel(name);
}
BENCHMARK(BM_BuildOverlay)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
