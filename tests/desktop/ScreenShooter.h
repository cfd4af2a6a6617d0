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

// The manual-clock engine, drawn by the real renderer into a surface.
struct Shooter {
    TestHost host{1136, 640, WOKAROO_RES_DIR};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<sdl::FontCache> fonts;
    std::unique_ptr<sdl::SdlRenderer> renderer;

    Shooter() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1136, 640, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        fonts = std::make_unique<sdl::FontCache>(WOKAROO_RES_DIR);
        renderer = std::make_unique<sdl::SdlRenderer>(sdl, host.assets, *fonts);
    }
    ~Shooter() {
        renderer.reset();
        fonts.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    bool save(const std::string& path) {
        renderer->render(host.engine.buildDrawList(), host.engine.geometry(), SDL_Color{35, 48, 94, 255});
        return IMG_SavePNG(surface, path.c_str()) == 0;
    }
};

// The folder the screenshot tests write into: build/kitchen_shots.
inline std::filesystem::path shotDir() {
    const auto dir = std::filesystem::path(WOKAROO_RES_DIR).parent_path() / "kitchen_shots";
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace wok
