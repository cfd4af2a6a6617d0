/*
 * Opens fonts by role and pixel size, renders wrapped white text with them, and keeps the
 * resulting textures for reuse. TextCache::get looks a text up by its style and content and
 * renders it on a miss; endFrame advances the frame count by which unused textures are dropped.
 */
#include "platform/sdl/display/TextCache.h"

#include <algorithm>
#include <cmath>

namespace wok::sdl {

// Runs before TTF_Quit, since it closes the fonts.
FontCache::~FontCache() {
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* FontCache::get(const std::string& role, int px) {
    px = std::max(1, px);
    auto key = std::make_pair(role, px);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (TTF_WasInit()) {
        f = TTF_OpenFont((resDir_ + "/" + role).c_str(), px);
        if (!f) SDL_Log("font %s: %s", role.c_str(), TTF_GetError());
    }
    // A failure is stored as null too, so a missing font is tried and logged once. SDL_ttf must
    // therefore be initialised before the first request.
    fonts_[key] = f;
    return f;
}

int textPixelSize(const TextStyle& st, double scale) {
    return std::max(1, int(std::lround(st.size * scale)));
}

SDL_Surface* renderText(TTF_Font* f, const std::string& s, const TextStyle& st, double scale) {
    if (!f || s.empty()) return nullptr;
    const int align = st.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                      : st.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_CENTER;
    // Alignment stays on the shared font, so it is set before each rendering.
    TTF_SetFontWrappedAlign(f, align);
    // A width of 0 breaks lines only at newlines.
    const Uint32 wrap = st.boxWidth > 0 ? Uint32(std::lround(st.boxWidth * scale)) : 0;
    return TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
}

// The cache keeps ownership of the texture, which can go at a later endFrame or clear.
TextCache::Tex TextCache::get(const std::string& s, const TextStyle& st, double scale) {
    const int px = textPixelSize(st, scale);
    auto it = texts_.find(KeyView{st.font, px, st.boxWidth, int(st.align), s});
    if (it != texts_.end()) {
        it->second.used = frame_;
        return it->second.tex;
    }
    Tex t;
    if (SDL_Surface* surf = renderText(fonts_.get(st.font, px), s, st, scale)) {
        t.tex = SDL_CreateTextureFromSurface(r_, surf);
        t.w = surf->w;
        t.h = surf->h;
        SDL_FreeSurface(surf);
        if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    }
    bytes_ += size_t(t.w) * size_t(t.h) * 4;
    // Empty results are kept as well, so they are not rendered again on each draw.
    texts_.emplace(Key{st.font, px, st.boxWidth, int(st.align), s}, Cached{t, frame_});
    return t;
}

void TextCache::endFrame() {
    // Sweeps every 120 frames: a text last drawn in frame 100 survives the sweep at 120 and goes
    // at 240.
    if (++frame_ % kEvictFrames != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.used > kEvictFrames) {
            if (it->second.tex.tex) SDL_DestroyTexture(it->second.tex.tex);
            bytes_ -= size_t(it->second.tex.w) * size_t(it->second.tex.h) * 4;
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::clear() {
    for (auto& [k, t] : texts_)
        if (t.tex.tex) SDL_DestroyTexture(t.tex.tex);
    texts_.clear();
    bytes_ = 0;
}

}  // namespace wok::sdl
