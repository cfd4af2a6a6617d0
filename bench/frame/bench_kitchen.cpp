// Frame cost of the kitchen mid-stir: the fire, two smokes and a full wok
// (oil, spice, two chilies, two eggs), a finger circling over the wok; and
// under the first level's step-2 tutorial overlay, the hand demonstrating.
//   BM_KitchenMidStir          engine frame + draw-list building, no pixels
//   BM_KitchenTutorialOverlay  the same, with the overlay up
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/App.h"
#include "kitchen/Cooking.h"
#include "platform/test/TestHost.h"
#include "platform/test/audio/TestAudio.h"
#include "platform/test/native/TestAds.h"
#include "platform/test/native/TestNative.h"
#include "platform/test/native/TestScreenshot.h"
#include "platform/test/native/TestSocial.h"
#include "platform/test/native/TestTextInput.h"
#include "platform/test/net/TestHttp.h"
#include "platform/test/store/MemoryCredentials.h"
#include "platform/test/store/MemoryKeyValueStore.h"

using namespace wok;

namespace {

// The whole app on the test host, at its title.
struct Launched {
    TestHost host{1136, 640, WOKAROO_RES_DIR};
    TestAudio audio{host.clock};
    TestHttp http{host.clock};
    MemoryKeyValueStore store;
    MemoryCredentials creds;
    TestNative native{&host.clock};
    TestTextInput keyboard;
    TestAds ads;
    TestSocial social;
    TestScreenshot screenshot;
    std::unique_ptr<App> app;
    Cooking* k = nullptr;

    Launched() {
        app = std::make_unique<App>(host.engine, Services{audio, http, store, creds, native, keyboard, ads, social,
                                                          screenshot, "/tmp", "/tmp", "http://backend.test", 1});
        app->start();
        host.advance(800);
    }
    DrawList frame() {
        host.clock.advance(TestHost::kFrameMs);
        host.engine.frame();
        return host.engine.buildDrawList();
    }
};

struct KitchenFrame : Launched {
    double angle = 0;

    KitchenFrame() {
        host.tap("free_cook");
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
        host.engine.input().pushTouch(TouchPhase::Moved, c.x + 40 * std::sin(angle), c.y - 40 * std::cos(angle));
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
    f.app->cookForTest(GuideRecord{.show = true, .repeat = 1, .fried_egg = false, .base = "fried_rice", .dish = ""}, 1,
                       1);
    f.host.advance(300);
    f.app->restaurant().enterKitchen(false);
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
