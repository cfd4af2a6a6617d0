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
//   levels, ended        levels played, and played to their result
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <unistd.h>
#include <string>
#include <string_view>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/sdl/display/SdlRenderer.h"
#include "support/AppOnTestHost.h"
#include "support/LevelBot.h"

using namespace wok;

namespace {

// As the desktop host does: the renderer hears of each scene shown, once its fade is over
// (renderers that keep no pictures by scene hear nothing).
template <class Renderer>
void tellScene(Renderer& r, std::string_view name) {
    if constexpr (requires { r.sceneShown(name); }) r.sceneShown(name);
}

template <class Renderer>
double textureMb(const Renderer& r) {
    if constexpr (requires { r.pictures().stats().bytes; }) return double(r.pictures().stats().bytes) / (1 << 20);
    return 0;
}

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
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<sdl::FontCache> fonts;
    std::unique_ptr<sdl::SdlTextMeasurer> measurer;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    DrawList dl;
    long frames = 0;
    const Scene* scene = nullptr;
    double texturesPeak = 0, rssPeak = 0;
    int peakLevel = 0;

    DrawnApp() : AppOnTestHost(WOKAROO_RES_DIR, 1136, 640) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1136, 640, 32, SDL_PIXELFORMAT_XRGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        fonts = std::make_unique<sdl::FontCache>(WOKAROO_RES_DIR);
        measurer = std::make_unique<sdl::SdlTextMeasurer>(*fonts, host.engine.geometry());
        host.engine.setTextMeasurer(measurer.get());
        renderer = std::make_unique<sdl::SdlRenderer>(sdl, host.assets, *fonts);
        // Every frame the bot lets pass is drawn, as a window would draw it.
        host.engine.addFrameListener([this](double) {
            SceneManager& scenes = host.engine.scenes();
            if (scenes.current() != scene && !scenes.transitioning()) {
                scene = scenes.current();
                tellScene(*renderer, scene ? std::string_view(scene->sceneName()) : std::string_view());
            }
            buildDrawList(host.engine.stage(), dl);
            renderer->render(dl, host.engine.geometry());
            SDL_RenderFlush(sdl);
            if (++frames % 30 == 0) {
                texturesPeak = std::max(texturesPeak, textureMb(*renderer));
                if (const double now = rssMb(); now > rssPeak) {
                    rssPeak = now;
                    peakLevel = app->vars().stage * 100 + app->vars().level;
                }
            }
        });
        launch();
    }
    ~DrawnApp() {
        app.reset();
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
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
        st.counters["levels"] = levels;
        st.counters["ended"] = ended;
        st.counters["frames"] = double(a.frames);
    }
}
BENCHMARK(BM_StagesWithPixels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
