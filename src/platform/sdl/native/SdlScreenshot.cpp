/*
 * Renders a node's subtree into an off-screen texture, reads the pixels back and stores them as a
 * PNG in the configured folder. save() does the work at once but queues its outcome in done_, and
 * poll() runs the callback later. write() borrows a shared renderer, so it puts the previous
 * render target back after drawing.
 */
#include "platform/sdl/native/SdlScreenshot.h"

#include <cmath>
#include <filesystem>

#include <SDL_image.h>

namespace wok::sdl {

void SdlScreenshot::save(const Node& node, const std::string& fileName, ScreenshotCallback onDone) {
    // Starts as a failure with an empty path, which is what the callback gets unless write()
    // succeeds.
    Done d{false, {}, std::move(onDone)};
    if (!validFileName(fileName)) {
        SDL_Log("screenshot: refused file name");
    } else {
        const std::string path = dir_ + "/" + fileName;
        d.ok = write(node, path);
        if (d.ok) d.path = path;
    }
    done_.push_back(std::move(d));
}

void SdlScreenshot::poll(double) {
    // Taken out first, so a callback may call save() again; its result waits for the next poll.
    auto done = std::move(done_);
    done_.clear();
    for (auto& d : done)
        if (d.cb) d.cb(d.ok, d.path);
}

bool SdlScreenshot::write(const Node& node, const std::string& path) {
    const Bounds b = node.contentBounds();
    const double w = b.width(), h = b.height();
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes.
    if (!(w > 0) || !(h > 0) || !(scale_ > 0)) return false;
    // Rounded up so a partly covered edge keeps its pixel: 100.2 units at scale 2 make 201 pixels.
    const int pw = int(std::ceil(w * scale_)), ph = int(std::ceil(h * scale_));
    if (pw > 8192 || ph > 8192) return false;

    // Transforms in content space, so the node's bounds frame the picture.
    DrawList dl;
    buildDrawList(node, dl);
    const Affine toContent = node.parent() ? node.parent()->contentTransform() : Affine{};
    for (DrawCmd& c : dl.cmds) c.transform = toContent * c.transform;
    for (ClipRect& c : dl.clips) {
        const Bounds cb = toContent.mapRect(c.xMin, c.yMin, c.xMax - c.xMin, c.yMax - c.yMin);
        c = {cb.xMin, cb.yMin, cb.xMax, cb.yMax};
    }
    ScreenGeometry geo;
    geo.pixelWidth = pw;
    geo.pixelHeight = ph;
    geo.width = w;
    geo.height = h;
    geo.scale = scale_;
    // Shifts the bounds' minimum to pixel 0: an xMin of -30 at scale 2 gives an offset of 60.
    geo.offsetX = -b.xMin * scale_;
    geo.offsetY = -b.yMin * scale_;

    SDL_Renderer* r = renderer_.raw();
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, pw, ph);
    if (!target) {
        SDL_Log("screenshot: %s", SDL_GetError());
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    bool ok = false;
    SDL_Surface* s = nullptr;
    if (SDL_SetRenderTarget(r, target) == 0) {
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        renderer_.draw(dl, geo);
        s = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_RGBA32);
        // SDL reads from the current target, so this has to come before the previous one is
        // restored.
        ok = s && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    }
    SDL_SetRenderTarget(r, previous);
    SDL_DestroyTexture(target);
    if (ok) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        // Written beside and renamed, so a reader never sees half a picture.
        const std::string tmp = path + ".part";
        ok = IMG_SavePNG(s, tmp.c_str()) == 0;
        if (ok) {
            std::filesystem::rename(tmp, path, ec);
            ok = !ec;
        }
        // Reached after a failed save or a failed rename; with ec, a missing file does not throw.
        if (!ok) std::filesystem::remove(tmp, ec);
    }
    if (s) SDL_FreeSurface(s);
    return ok;
}

}  // namespace wok::sdl
