// Pixel cost of the scenes: the whole app on the test host, each frame drawn
// by the SDL software renderer with the real pictures and fonts into a
// 1136 x 640 surface in the desktop window's format (XRGB8888).
//   BM_Pixels/<scene>  time: building the draw list and drawing it, a frame;
//                      the scene's own frame (input, engine) runs untimed between
//   heap_B             bytes asked of the heap a drawn frame, by every library
//   cmds               draw commands a frame
//   textures_MB        pictures' textures held at the end, where the renderer counts them
// Each runs a fixed number of frames, after a warm-up that draws every
// picture once, so that a level never ends mid-run.
#include <chrono>
#include <cmath>
#include <functional>

#include <benchmark/benchmark.h>

#include "HeapCount.h"
#include "PixelTarget.h"
#include "app/StartPoints.h"
#include "kitchen/Cooking.h"
#include "menus/AchievementMenu.h"
#include "restaurant/Game.h"
#include "support/AppOnTestHost.h"
#include "support/KitchenHands.h"
#include "support/LevelBot.h"

using namespace wok;

namespace {

constexpr int kW = 1136, kH = 640;
constexpr int kWarmFrames = 60, kFrames = 300;

struct PixelApp : wok::testing::AppOnTestHost {
    bench::PixelTarget target{host.engine, host.assets, kW, kH};
    std::function<void()> input;  // what a finger does before each frame

    PixelApp() : AppOnTestHost(WOKAROO_RES_DIR, kW, kH) { launch(); }
    SceneManager& scenes() { return host.engine.scenes(); }
    void frame() {
        if (input) input();
        host.clock.advance(TestHost::kFrameMs);
        host.engine.frame();
    }
    // A finger on `p` that moves up and down by `reach` units, a frame at a time.
    void dragUpAndDown(Point p, double reach) {
        host.engine.input().pushTouch(TouchPhase::Began, p.x, p.y);
        input = [this, p, reach, t = 0.0]() mutable {
            t += 0.05;
            host.engine.input().pushTouch(TouchPhase::Moved, p.x, p.y - reach * (0.5 - 0.5 * std::cos(t)));
        };
    }
    static Point centre(const Node* n) {
        const Bounds b = n->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    void map() {
        scenes().gotoScene("StageSelection");
        host.advance(1500);
    }
    void cart() {
        wok::testing::LevelBot::equip(*app, 3, 30);
        startLevel(*app, 3, 30);
        Game* g = app->game();
        host.advanceUntil([g] { return g->pool().empty(); }, 30000);
        host.advance(500);
    }
};

using Setup = void (*)(PixelApp&);

const struct SceneCase {
    const char* name;
    Setup setup;
} kScenes[] = {
    {"title", [](PixelApp& a) { a.host.advance(1500); }},
    {"stage_map", [](PixelApp& a) { a.map(); }},
    {"level_list_dragged",
     [](PixelApp& a) {
         a.scenes().gotoScene("Game");
         a.app->vars().stage = 1;
         a.scenes().showOverlay("LevelSelection");
         a.host.advance(1000);
         a.dragUpAndDown({a.centre(a.host.find("level_area")).x, 200}, 150);
     }},
    {"cart_3_30", [](PixelApp& a) { a.cart(); }},
    {"kitchen_mid_stir",
     [](PixelApp& a) {
         a.app->gameData().updateIngredient("ayam", 1);
         a.cookForTest(
             GuideRecord{.show = true, .repeat = 1, .fried_egg = true, .base = "fried_rice", .dish = "ayam"},
             1, 4);
         a.host.advance(300);
         a.restaurant().enterKitchen(false);
         a.host.advance(300);
         wok::testing::KitchenHands hands{a.host};
         hands.toWok("oil");
         hands.stir(1);
         hands.toWok("spice");
         hands.toWok("chili");
         // Part of the stir, the finger kept down; then round the other way, which
         // counts no turns, so the step and its ring stay for every frame.
         const Point c = hands.kitchen().stirCentre();
         a.host.stir(c, 40, 0.6, 600, false);
         a.input = [&a, c, angle = 2 * M_PI * 0.6]() mutable {
             angle -= 0.2;
             a.host.engine.input().pushTouch(TouchPhase::Moved, c.x + 40 * std::sin(angle),
                                             c.y - 40 * std::cos(angle));
         };
     }},
    {"shop",
     [](PixelApp& a) {
         a.map();
         a.scenes().showOverlay("Shop", SceneOptions{.params = {{"showMoney", false}}});
         a.host.advance(1000);
     }},
    {"achievement_list",
     [](PixelApp& a) {
         a.map();
         a.scenes().showOverlay(AchievementMenu::kName);
         a.host.advance(1000);
         a.dragUpAndDown(a.centre(a.host.find("achievement_list_area")), 300);
     }},
    {"challenge_board",
     [](PixelApp& a) {
         a.map();
         a.scenes().showOverlay("Challenge");
         a.host.advance(1000);
     }},
    {"pause_overlay",
     [](PixelApp& a) {
         a.cart();
         a.scenes().showOverlay("PauseMenu");
         a.host.advance(1000);
     }},
};

void BM_Pixels(benchmark::State& st) {
    const SceneCase& sc = kScenes[st.range(0)];
    PixelApp a;
    sc.setup(a);
    for (int i = 0; i < kWarmFrames; ++i) {
        a.frame();
        a.target.draw(a.host.engine);
    }
    std::size_t heap = 0;
    for (auto _ : st) {
        a.frame();
        bench::heapCountStart();
        const auto t0 = std::chrono::steady_clock::now();
        a.target.draw(a.host.engine);
        const auto t1 = std::chrono::steady_clock::now();
        heap += bench::heapCountStop();
        st.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    st.SetLabel(sc.name);
    st.counters["heap_B"] = double(heap) / double(st.iterations());
    st.counters["cmds"] = double(a.target.dl.cmds.size());
    st.counters["textures_MB"] = bench::textureMb(*a.target.renderer);
    st.counters["scene"] = double(st.range(0));
    // What the scene shows at the end, to check it stayed what it is meant to be.
    if (std::string(sc.name) == "kitchen_mid_stir") {
        Node* ring = a.host.find("stir_counter");
        st.counters["ring_shown"] = ring && ring->isShown() ? 1 : 0;
    }
    if (Game* g = a.app->game(); g && std::string(sc.name).rfind("cart", 0) == 0) {
        int here = 0;
        for (int i = 1; i <= Game::kSlots; ++i) here += g->slot(i) != nullptr;
        st.counters["customers_at_slots"] = here;
    }
}
BENCHMARK(BM_Pixels)
    ->DenseRange(0, int(std::size(kScenes)) - 1)
    ->UseManualTime()
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
