#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/loop/Pollable.h"
#include "platform/sdl/loop/DesktopHost.h"
#include "support/TempDir.h"

namespace wok::testing {

// An offscreen 480 x 320 desktop with the game's resources, its data in a
// fresh temp folder. Check host.ok() before use.
struct OffscreenDesktop {
    TempDir dir;
    sdl::DesktopHost host;

    OffscreenDesktop() : host(options(dir)) {}

private:
    static sdl::DesktopOptions options(const TempDir& dir) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);  // before the host opens its window
        sdl::DesktopOptions opt;
        opt.resDir = WOKAROO_RES_DIR;
        opt.dataDir = dir.str();
        opt.width = 480;
        opt.height = 320;
        return opt;
    }
};

// Loads a picture as RGBA32 (bytes r, g, b, a in memory); null when it cannot
// be read. The caller frees it with SDL_FreeSurface.
inline SDL_Surface* loadRgba(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return s;
}

// Polls until `done` or a generous real-time guard passes (the guard only
// keeps a broken build from hanging; nothing asserts on elapsed time).
inline bool pollUntil(Pollable& p, const std::function<bool()>& done, double guardSeconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(guardSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        p.poll(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace wok::testing
