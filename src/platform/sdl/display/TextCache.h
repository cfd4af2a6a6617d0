#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/display/Node.h"

namespace wok::sdl {

// Fonts by role name and pixel size, shared by the renderer and the measurer.
class FontCache {
public:
    explicit FontCache(std::string resDir) : resDir_(std::move(resDir)) {}
    ~FontCache();
    TTF_Font* get(const std::string& role, int px);

private:
    std::string resDir_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

int textPixelSize(const TextStyle& st, double scale);
// White text of `s` at the style's pixel size, wrapped and aligned in its box; null when empty.
SDL_Surface* renderText(TTF_Font* f, const std::string& s, const TextStyle& st, double scale);

// Text textures by string and style; a text not drawn for a while is let go,
// so texts that change every frame (a stopwatch) do not pile up.
class TextCache {
public:
    struct Tex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
    };

    TextCache(SDL_Renderer* r, FontCache& fonts) : r_(r), fonts_(fonts) {}
    ~TextCache() { clear(); }
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    Tex get(const std::string& s, const TextStyle& st, double scale);
    void endFrame();
    void clear();
    size_t count() const { return texts_.size(); }
    size_t bytes() const { return bytes_; }

    static constexpr uint64_t kEvictFrames = 120;

private:
    // Compared field by field, so a lookup builds no string.
    struct Key {
        std::string font;
        int px;
        double box;
        int align;
        std::string text;
    };
    struct KeyView {
        std::string_view font;
        int px;
        double box;
        int align;
        std::string_view text;
    };
    struct Less {
        using is_transparent = void;
        static auto tie(const Key& k) {
            return std::tuple<std::string_view, int, double, int, std::string_view>(k.font, k.px, k.box,
                                                                                    k.align, k.text);
        }
        static auto tie(const KeyView& k) { return std::tie(k.font, k.px, k.box, k.align, k.text); }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return tie(a) < tie(b);
        }
    };
    struct Cached {
        Tex tex;
        uint64_t used;  // frame when last drawn
    };

    SDL_Renderer* r_;
    FontCache& fonts_;
    std::map<Key, Cached, Less> texts_;
    uint64_t frame_ = 0;
    size_t bytes_ = 0;
};

}  // namespace wok::sdl
