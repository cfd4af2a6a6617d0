#pragma once

#include <map>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/display/Assets.h"
#include "platform/display/DrawList.h"
#include "platform/display/Geometry.h"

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

// Measures with the real fonts at the screen's pixel size, so measured boxes
// match what the renderer draws.
class SdlTextMeasurer final : public TextMeasurer {
public:
    SdlTextMeasurer(FontCache& fonts, const ScreenGeometry& geo) : fonts_(fonts), geo_(geo) {}
    Point measure(const std::string& text, const TextStyle& style) const override;

private:
    FontCache& fonts_;
    const ScreenGeometry& geo_;
};

// Draws a draw list with SDL_Renderer: textures cached per picture (with the
// "@2x" choice and a greyscale variant made on demand), texts cached per
// string and style.
class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* r, const Assets& assets, FontCache& fonts);
    ~SdlRenderer();

    void render(const DrawList& dl, const ScreenGeometry& geo, SDL_Color clear = {0, 0, 0, 255});
    // Draws only the list's content into the current target, without clearing.
    void draw(const DrawList& dl, const ScreenGeometry& geo);
    SDL_Renderer* raw() const { return r_; }
    void clearCaches();
    size_t textureCount() const { return textures_.size() + texts_.size(); }

    struct Tex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
    };
    Tex texture(const std::string& file, bool grey);

private:
    Tex text(const std::string& s, const TextStyle& st, double scale);
    void fillPolygon(const std::vector<Point>& localPts, const Affine& m, SDL_Color c);
    void drawCmd(const DrawCmd& c);
    Point toPixels(Point content) const;
    SDL_Rect pixelRect(const ClipRect& cr) const;
    // Draws cmds [begin, end) through the mask picture; false when it cannot (then clip to the box).
    bool drawMasked(const DrawList& dl, size_t begin, size_t end, SDL_Rect rc, const MaskDraw& md);
    SDL_Surface* maskSurface(const std::string& file);

    SDL_Renderer* r_;
    const Assets& assets_;
    FontCache& fonts_;
    const ScreenGeometry* geo_ = nullptr;
    std::map<std::string, Tex> textures_;
    struct CachedText {
        Tex tex;
        uint64_t used;  // render count when last drawn
    };
    static constexpr uint64_t kTextEvictFrames = 120;
    std::map<std::string, CachedText> texts_;
    uint64_t frame_ = 0;
    std::map<std::string, SDL_Surface*> masks_;
    SDL_Texture* maskTarget_ = nullptr;
    SDL_Texture* maskStream_ = nullptr;
    int maskW_ = 0, maskH_ = 0;
    std::vector<Uint8> maskPixels_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> idx_;
};

}  // namespace wok::sdl
