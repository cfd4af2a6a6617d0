#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/display/Assets.h"
#include "platform/display/DrawList.h"
#include "platform/display/Geometry.h"
#include "platform/sdl/display/MaskPainter.h"
#include "platform/sdl/display/PictureCache.h"
#include "platform/sdl/display/TextCache.h"

namespace wok::sdl {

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

struct RendererOptions {
    bool prescale = true;  // false: every picture drawn scaled from its source, as drawn before
};

// Draws a draw list with SDL_Renderer. Pictures come from the picture cache
// at the size they are shown, texts from the text cache, masked runs through
// the mask painter. A frame asks nothing of the heap once its pictures and
// texts are made: no temporary surface, no key built to look one up.
class SdlRenderer final : private MaskPainter::Canvas {
public:
    SdlRenderer(SDL_Renderer* r, const Assets& assets, FontCache& fonts, RendererOptions opt = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void render(const DrawList& dl, const ScreenGeometry& geo, SDL_Color clear = {0, 0, 0, 255});
    // Draws only the list's content into the current target, without clearing.
    void draw(const DrawList& dl, const ScreenGeometry& geo);
    SDL_Renderer* raw() const { return r_; }
    void clearCaches();
    size_t textureCount() const { return size_t(pictures_.stats().textures) + texts_.count(); }

    // The budget for pictures' textures, in bytes.
    void setTextureBudget(size_t bytes) { pictures_.setBudget(bytes); }
    // The scene now shown (its fade over): frees what it and the scene before did not draw.
    void sceneShown(std::string_view name) { pictures_.sceneShown(name); }
    const PictureCache& pictures() const { return pictures_; }
    int maskBuilds() const { return masks_.builds(); }

private:
    // Where a box of the node's local space lands in pixels.
    struct Placed {
        bool upright;          // no rotation: only scales and mirrors
        bool flipX, flipY;     // mirrored, when upright
        double x, y, w, h;     // the upright box's top left and size; w, h the drawn size in any case
        SDL_FPoint corner[4];  // (x0, y0), (x1, y0), (x1, y1), (x0, y1) of the box
    };
    Placed place(const Affine& m, double bx, double by, double bw, double bh) const;
    void blit(const PictureTex& t, const Placed& p, SDL_Color mod);
    // A copy at another size, clipped in source space to what shows, so no temporary surface is made.
    void copyScaled(SDL_Texture* tex, const SDL_Rect& src, double x, double y, double w, double h);
    void quad(SDL_Texture* tex, const SDL_Rect& src, const SDL_FPoint corner[4], SDL_Color mod);
    void fillPolygon(const std::vector<Point>& localPts, const Affine& m, SDL_Color c);
    void fillBox(const Placed& p, SDL_Color c);
    void drawPicture(const DrawCmd& c, const std::string& file, const SheetCut& cut, int frame,
                     const Bounds& lb, const Color& fill);
    void drawText(const DrawCmd& c, const Bounds& lb);
    void drawEmitter(const DrawCmd& c);
    void drawCmd(const DrawCmd& c);
    void beginOutput();

    void drawCmds(const DrawList& dl, size_t begin, size_t end, const ScreenGeometry& geo,
                  float alphaScale) override;
    void setClip(const SDL_Rect* rc) override;

    SDL_Renderer* r_;
    const Assets& assets_;
    FontCache& fonts_;
    RendererOptions opt_;
    PictureCache pictures_;
    TextCache texts_;
    MaskPainter masks_;
    const ScreenGeometry* geo_ = nullptr;
    double lastScale_ = 0;
    float alphaScale_ = 1;
    SDL_Rect output_{};
    SDL_Rect clip_{};
    bool clipped_ = false;
    SDL_Texture* white_ = nullptr;  // one white texel: solid shapes drawn as textured triangles
    std::vector<Point> pts_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> idx_;
};

}  // namespace wok::sdl
