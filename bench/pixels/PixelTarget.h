// The pixel benches' target: the SDL software renderer drawing into a surface
// in the desktop window's format (XRGB8888), blending as the desktop host does.
// Made before the app, so the app's texts measure with the real fonts.
#pragma once

#include <memory>
#include <string_view>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/loop/Engine.h"
#include "platform/sdl/display/SdlRenderer.h"

namespace wok::bench {

struct PixelTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<sdl::FontCache> fonts;
    std::unique_ptr<sdl::SdlTextMeasurer> measurer;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    DrawList dl;

    PixelTarget(Engine& engine, const Assets& assets, int w, int h) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        fonts = std::make_unique<sdl::FontCache>(WOKAROO_RES_DIR);
        measurer = std::make_unique<sdl::SdlTextMeasurer>(*fonts, engine.geometry());
        engine.setTextMeasurer(measurer.get());
        renderer = std::make_unique<sdl::SdlRenderer>(sdl, assets, *fonts);
    }
    ~PixelTarget() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    PixelTarget(const PixelTarget&) = delete;
    PixelTarget& operator=(const PixelTarget&) = delete;

    void draw(Engine& engine) {
        buildDrawList(engine.stage(), dl);
        renderer->render(dl, engine.geometry());
        SDL_RenderFlush(sdl);
    }
};

// The benches build against older trees too: what a renderer cannot tell or hear is left out.
template <class Renderer>
double textureMb(const Renderer& r) {
    if constexpr (requires { r.pictures().stats().bytes; })
        return double(r.pictures().stats().bytes) / (1 << 20);
    return 0;
}

// Pictures read from disk so far (0 where the renderer keeps no count): how often the budget made one go.
template <class Renderer>
double pictureDecodes(const Renderer& r) {
    if constexpr (requires { r.pictures().stats().decodes; }) return double(r.pictures().stats().decodes);
    return 0;
}

// As the desktop host does: the renderer hears of each scene shown, once its fade is over.
template <class Renderer>
void tellScene(Renderer& r, std::string_view name) {
    if constexpr (requires { r.sceneShown(name); }) r.sceneShown(name);
}

}  // namespace wok::bench
