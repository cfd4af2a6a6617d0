#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/sdl/display/SdlRenderer.h"
#include "platform/test/TestHost.h"

namespace wok {

// An off-screen surface drawn by the real renderer: what a desktop window would show.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<sdl::FontCache> fonts;
    std::unique_ptr<sdl::SdlTextMeasurer> measurer;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    const TextMeasurer* previous = nullptr;
    Engine* engine_ = nullptr;

    // blend: half-transparent shapes blend, as the desktop host draws them.
    // Texts the engine makes from now on measure with the real fonts, as on the desktop.
    Canvas(Engine& engine, const Assets& assets, int w, int h, bool blend = false) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        if (blend) SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        fonts = std::make_unique<sdl::FontCache>(WOKAROO_RES_DIR);
        renderer = std::make_unique<sdl::SdlRenderer>(sdl, assets, *fonts);
        measurer = std::make_unique<sdl::SdlTextMeasurer>(*fonts, engine.geometry());
        previous = engine.textMeasurer();
        engine.setTextMeasurer(measurer.get());
        engine_ = &engine;
    }
    ~Canvas() {
        engine_->setTextMeasurer(previous);
        renderer.reset();
        measurer.reset();
        fonts.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool save(Engine& engine, const std::string& path, SDL_Color background) {
        renderer->render(engine.buildDrawList(), engine.geometry(), background);
        return IMG_SavePNG(surface, path.c_str()) == 0;
    }
};

// The manual-clock engine, drawn by the real renderer into a surface.
struct Shooter {
    TestHost host{1136, 640, WOKAROO_RES_DIR};
    Canvas canvas{host.engine, host.assets, 1136, 640};
    SDL_Renderer* sdl = canvas.sdl;

    bool save(const std::string& path) { return canvas.save(host.engine, path, SDL_Color{35, 48, 94, 255}); }
};

// The folder the screenshot tests write into: build/kitchen_shots.
// The kitchen's shots are taken at these four shapes; the name starts each file name.
struct Screen {
    const char* name;
    int w, h;
};
inline constexpr Screen kScreens[] = {
    {"4x3", 1024, 768}, {"16x9", 1136, 640}, {"19x9", 1170, 540}, {"21x9", 1260, 540}};

inline std::filesystem::path shotDir() {
    const auto dir = std::filesystem::path(WOKAROO_RES_DIR).parent_path() / "kitchen_shots";
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace wok
