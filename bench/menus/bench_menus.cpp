// Frame cost of the menus, without pixels (engine frame + draw-list building):
//   BM_MapFrame     the stage map with both particle emitters and the gem sprite playing
//   BM_ListDragged  the level list over the level scene while a finger drags it up and down
// Goal: at most 0.3 ms a frame each.
#include <cmath>

#include <benchmark/benchmark.h>

#include "scene/menus_fixture.h"

using namespace wok;
using namespace wok::menus_test;

namespace {

void step(MenuHost& m, std::size_t& cmds) {
    m.host.clock.advance(TestHost::kFrameMs);
    m.host.engine.frame();
    cmds = m.host.engine.buildDrawList().cmds.size();
}

void BM_MapFrame(benchmark::State& st) {
    MenuHost m;
    m.enterMap();
    m.map().showVideoAds();
    m.host.advance(2000);  // the emitters fill up
    std::size_t cmds = 0;
    for (auto _ : st) step(m, cmds);
    st.counters["cmds"] = double(cmds);
    double particles = 0;
    for (const char* e : {"firework", "confetti"})
        particles += double(static_cast<Emitter*>(m.host.find(e))->particleCount());
    st.counters["particles"] = particles;
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMillisecond);

void BM_ListDragged(benchmark::State& st) {
    MenuHost m;
    m.scenes().gotoScene(MenuContext::kGame);
    m.show(LevelSelection::kName);
    const Bounds b = m.host.find("level_area")->contentBounds();
    const Point p{(b.xMin + b.xMax) / 2, 200};
    m.host.engine.input().pushTouch(TouchPhase::Began, p.x, p.y);
    std::size_t cmds = 0;
    int i = 0;
    for (auto _ : st) {
        m.host.engine.input().pushTouch(TouchPhase::Moved, p.x, p.y - 150 * std::sin(++i * 0.05));
        step(m, cmds);
    }
    st.counters["cmds"] = double(cmds);
}
BENCHMARK(BM_ListDragged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
