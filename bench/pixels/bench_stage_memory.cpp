// Memory of the game played with its pixels drawn: the level bot plays every
// level of stage 1 and then of stage 3, at its human pace, on the test host,
// and every frame is drawn by the SDL software renderer into a 1136 x 640
// window-format surface with the real pictures.
//   BM_StagesWithPixels  one run
//   rss_start_MB         resident set at the title, before the first level
//   rss_peak_MB          the largest resident set at any point (the kernel's high-water mark)
//   rss_end_MB           resident set after the last level
//   rss_peak_level       the level (stage * 100 + level) where the sampled resident set was largest
//   textures_peak_MB     the most the pictures' textures took, where the renderer counts them
//   decodes_per_level    pictures read from disk a level, where the renderer counts them
//   levels, ended        levels played, and played to their result
#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "PixelTarget.h"
#include "support/AppOnTestHost.h"
#include "support/LevelBot.h"

using namespace wok;

namespace {

double rssMb() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    f >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double statusMb(const char* field) {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::string(field).size()) / 1024;
    return 0;
}

struct DrawnApp : wok::testing::AppOnTestHost {
    bench::PixelTarget target{host.engine, host.assets, 1136, 640};
    long frames = 0;
    const Scene* scene = nullptr;
    double texturesPeak = 0, rssPeak = 0;
    int peakLevel = 0;

    DrawnApp() : AppOnTestHost(WOKAROO_RES_DIR, 1136, 640) {
        // Every frame the bot lets pass is drawn, as a window would draw it.
        host.engine.addFrameListener([this](double) {
            SceneManager& scenes = host.engine.scenes();
            if (scenes.current() != scene && !scenes.transitioning()) {
                scene = scenes.current();
                bench::tellScene(*target.renderer,
                                 scene ? std::string_view(scene->sceneName()) : std::string_view());
            }
            target.draw(host.engine);
            if (++frames % 30 == 0) {
                texturesPeak = std::max(texturesPeak, bench::textureMb(*target.renderer));
                if (const double now = rssMb(); now > rssPeak) {
                    rssPeak = now;
                    peakLevel = app->vars().stage * 100 + app->vars().level;
                }
            }
        });
        launch();
    }
    ~DrawnApp() { app.reset(); }
};

void BM_StagesWithPixels(benchmark::State& st) {
    for (auto _ : st) {
        DrawnApp a;
        const double start = statusMb("VmRSS:");
        wok::testing::LevelBot bot(a);
        int levels = 0, ended = 0;
        for (int stage : {1, 3}) {
            for (int level = 1; level <= 36; ++level) {
                const wok::testing::BotRun r = level == 1 ? bot.play(stage, 1) : bot.playNext();
                ++levels;
                ended += r.ended;
                if (!r.ended || r.stars == 0) break;  // the next level is not open: this stage is done
            }
        }
        st.counters["rss_start_MB"] = start;
        st.counters["rss_peak_MB"] = statusMb("VmHWM:");
        st.counters["rss_end_MB"] = statusMb("VmRSS:");
        st.counters["rss_peak_level"] = a.peakLevel;
        st.counters["textures_peak_MB"] = a.texturesPeak;
        st.counters["decodes_per_level"] = bench::pictureDecodes(*a.target.renderer) / std::max(1, levels);
        st.counters["levels"] = levels;
        st.counters["ended"] = ended;
        st.counters["frames"] = double(a.frames);
    }
}
BENCHMARK(BM_StagesWithPixels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
