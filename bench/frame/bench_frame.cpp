// Frame cost of a busy scene: 500 pictures and 30 texts, some of them moving.
//   BM_UpdateAndDrawList  engine frame + draw-list building, no pixels
//   BM_EngineSoftware     the same plus drawing through the SDL software renderer
//   BM_RawSdlSoftware     a hand-written SDL loop drawing the same textures
//   BM_MaskedBars         twelve 12 x 96 bars shaped by a mask picture (a level's patience bars)
// The ratio EngineSoftware / RawSdlSoftware is our drawing overhead. Every
// benchmark reports the same counters (the CSV format needs one column set):
//   cmds  draw commands per frame (for the raw loop, its SDL copy calls)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "platform/loop/Engine.h"
#include "platform/sdl/display/SdlRenderer.h"

using namespace wok;

namespace {

const char* kPictures[] = {"img/popup/btn_ok.png", "img/popup/btn_yes.png",    "img/popup/btn_no.png",
                           "img/spinner.png",      "img/popup/reward_gem.png", "img/menu/popup_coin.png"};
constexpr int kImages = 500, kTexts = 30;

struct Scene {
    ManualClock clock;
    Assets assets{WOKAROO_RES_DIR};
    ApproxTextMeasurer measurer;
    Engine engine{clock, ScreenGeometry::forScreen(1136, 640), assets, &measurer};

    Scene() {
        Group& root = engine.sceneLayer().add<Group>();
        for (int i = 0; i < kImages; ++i) {
            auto& img = root.insert(engine.makeImage(kPictures[i % 6]));
            img.x = (i * 37) % 568;
            img.y = (i * 53) % 320;
            img.rotation = (i % 5 == 0) ? i % 360 : 0;
            img.alpha = 0.5 + (i % 2) * 0.5;
            if (i % 10 == 0) engine.tweens().to(img, {.to = {{Prop::X, 400}}, .time = 2000, .iterations = 0});
        }
        for (int i = 0; i < kTexts; ++i) {
            auto& t =
                root.insert(engine.makeText("Score " + std::to_string(i * 100), TextStyle{"SRF2.ttf", 18}));
            t.x = 40 + (i * 61) % 500;
            t.y = 20 + (i * 29) % 280;
        }
        engine.frame();
    }
    void step() {
        clock.advance(1000.0 / 60);
        engine.frame();
    }
};

struct Sdl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Sdl() {
        SDL_Init(0);
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1136, 640, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Sdl() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

void reportCmds(benchmark::State& st, std::size_t cmds) { st.counters["cmds"] = double(cmds); }

void BM_UpdateAndDrawList(benchmark::State& st) {
    Scene s;
    std::size_t cmds = 0;
    for (auto _ : st) {
        s.step();
        DrawList dl = s.engine.buildDrawList();
        benchmark::DoNotOptimize(dl.cmds.data());
        cmds = dl.cmds.size();
    }
    reportCmds(st, cmds);
}
BENCHMARK(BM_UpdateAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_EngineSoftware(benchmark::State& st) {
    Sdl sdl;
    Scene s;
    sdl::FontCache fonts(WOKAROO_RES_DIR);
    sdl::SdlRenderer r(sdl.renderer, s.assets, fonts);
    DrawList dl;
    for (auto _ : st) {
        s.step();
        dl = s.engine.buildDrawList();
        r.render(dl, s.engine.geometry());
    }
    reportCmds(st, dl.cmds.size());
}
BENCHMARK(BM_EngineSoftware)->Unit(benchmark::kMicrosecond);

void BM_RawSdlSoftware(benchmark::State& st) {
    Sdl sdl;
    // The same pictures at the same places, drawn with plain SDL calls.
    std::vector<SDL_Texture*> tex;
    std::vector<SDL_Point> sizes;
    for (const char* p : kPictures) {
        // The engine picks the "@2x" pictures at two pixels per unit; so does this loop.
        SDL_Surface* img = IMG_Load((std::string(WOKAROO_RES_DIR) + "/" + Assets::hdName(p)).c_str());
        sizes.push_back({img ? img->w / 2 : 1, img ? img->h / 2 : 1});
        tex.push_back(img ? SDL_CreateTextureFromSurface(sdl.renderer, img) : nullptr);
        if (img) SDL_FreeSurface(img);
    }
    TTF_Font* font = TTF_OpenFont((std::string(WOKAROO_RES_DIR) + "/SRF2.ttf").c_str(), 36);
    std::vector<SDL_Texture*> texts;
    for (int i = 0; i < kTexts; ++i) {
        SDL_Surface* ts = font ? TTF_RenderUTF8_Blended(font, ("Score " + std::to_string(i * 100)).c_str(),
                                                        {255, 255, 255, 255})
                               : nullptr;
        texts.push_back(ts ? SDL_CreateTextureFromSurface(sdl.renderer, ts) : nullptr);
        if (ts) SDL_FreeSurface(ts);
    }
    int frame = 0;
    for (auto _ : st) {
        ++frame;
        SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
        SDL_RenderClear(sdl.renderer);
        for (int i = 0; i < kImages; ++i) {
            const int k = i % 6;
            const float w = sizes[k].x, h = sizes[k].y;  // logical size; drawn at two pixels per unit
            float x = float((i * 37) % 568), y = float((i * 53) % 320);
            if (i % 10 == 0) x += float(frame % 120) * 0.1f;
            SDL_FRect dst{x * 2 - w, y * 2 - h, w * 2, h * 2};
            SDL_SetTextureAlphaMod(tex[k], (i % 2) ? 255 : 128);
            if (i % 5 == 0)
                SDL_RenderCopyExF(sdl.renderer, tex[k], nullptr, &dst, i % 360, nullptr, SDL_FLIP_NONE);
            else SDL_RenderCopyF(sdl.renderer, tex[k], nullptr, &dst);
        }
        for (int i = 0; i < kTexts; ++i) {
            int tw = 0, th = 0;
            SDL_QueryTexture(texts[i], nullptr, nullptr, &tw, &th);
            SDL_FRect dst{float(40 + (i * 61) % 500) * 2 - tw / 2.f,
                          float(20 + (i * 29) % 280) * 2 - th / 2.f, float(tw), float(th)};
            SDL_RenderCopyF(sdl.renderer, texts[i], nullptr, &dst);
        }
    }
    reportCmds(st, kImages + kTexts);
    for (auto* t : tex)
        if (t) SDL_DestroyTexture(t);
    for (auto* t : texts)
        if (t) SDL_DestroyTexture(t);
    if (font) TTF_CloseFont(font);
}
BENCHMARK(BM_RawSdlSoftware)->Unit(benchmark::kMicrosecond);

void BM_MaskedBars(benchmark::State& st) {
    Sdl sdl;
    Scene s;
    s.engine.sceneLayer().clear();
    for (int i = 0; i < 12; ++i) {
        auto& bar = s.engine.sceneLayer().add<Group>();
        bar.x = 30 + i * 44;
        bar.y = 160;
        bar.mask = Mask{"img/spinner.png", 48, 48, 0, 0, 0.25, 2};
        bar.add<Rect>(12, 96, Color{0.4f, 0.8f, 0.4f, 1});
    }
    sdl::FontCache fonts(WOKAROO_RES_DIR);
    sdl::SdlRenderer r(sdl.renderer, s.assets, fonts);
    DrawList dl;
    for (auto _ : st) {
        s.step();
        dl = s.engine.buildDrawList();
        r.render(dl, s.engine.geometry());
    }
    reportCmds(st, dl.cmds.size());
}
BENCHMARK(BM_MaskedBars)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
