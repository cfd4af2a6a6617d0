#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "platform/display/Assets.h"
#include "platform/sdl/display/Resample.h"

namespace wok::sdl {

// What a picture is cut into: a sprite sheet's frames, or the whole picture.
struct SheetCut {
    int columns = 1, rows = 1;
    double frameW = 0, frameH = 0;  // units; 0: the whole picture
    bool operator==(const SheetCut&) const = default;
};

// A texture and the rectangle of it that holds the asked-for cell, or the
// cell's visible part: that part sits at `at` in a cell of `cell` pixels (a
// cell of no size: `src` is the whole cell).
struct PictureTex {
    SDL_Texture* tex = nullptr;
    SDL_Rect src{};
    bool exact = false;     // made at the drawn size: copy 1:1, flips included
    bool mirrored = false;  // drawn scaled, its flips already in the texture
    bool opaque = false;    // no pixel lets the background through
    SDL_Point at{};
    SDL_Point cell{};

    // Where `src` lands when the whole cell covers (x, y, w, h).
    SDL_FRect partOf(double x, double y, double w, double h) const {
        if (cell.x <= 0 || cell.y <= 0) return SDL_FRect{float(x), float(y), float(w), float(h)};
        const double kx = w / cell.x, ky = h / cell.y;
        return SDL_FRect{float(x + at.x * kx), float(y + at.y * ky), float(src.w * kx), float(src.h * ky)};
    }
};

struct PictureStats {
    size_t bytes = 0;  // every texture held
    int textures = 0;
    int decodes = 0;    // pictures read from disk so far
    int prescaled = 0;  // textures made at a drawn size so far
};

// The pictures' textures, made when first drawn and let go again. A picture
// gets a texture made at the size it is drawn (from the plain or the "@2x"
// source, whichever has the pixels), drawn 1:1 from then on; only each
// frame's visible part is kept, packed. A size that changes every frame (a
// tween on scale) gets no texture of its own until it holds for a few frames:
// it is drawn scaled from the largest texture made, or from the source's.
// Past the budget, textures drawn least recently go first; a scene shown
// frees what neither it nor the scene before it drew.
class PictureCache {
public:
    PictureCache(SDL_Renderer* r, const Assets& assets);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // A cell of `file` (frame `frame`, 1-based, of `cut`) drawn cellW x cellH
    // pixels, mirrored as asked. `steady` false keeps it on the scaled path.
    PictureTex picture(std::string_view file, Look look, const SheetCut& cut, int frame, double cellW,
                       double cellH, bool flipX, bool flipY, bool steady = true);
    // The source's texture, for pictures drawn at many sizes (particles); an
    // additive one of its own, so no texture switches blend modes within a frame.
    PictureTex source(std::string_view file, Look look, bool additive = false);

    void endFrame();
    // The scene now shown, once its fade is over.
    void sceneShown(std::string_view name);
    void setBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const { return budget_; }
    // Textures made at drawn sizes are stale after a resize.
    void dropPrescaled();
    void clear();

    PictureStats stats() const;
    // Some texture of the picture is held.
    bool holds(std::string_view file) const;

    // A phone's share for pictures: what the default budget allows.
    static constexpr size_t kDefaultBudget = size_t(96) << 20;

private:
    struct Variant {
        SheetCut cut;
        int cellW = 0, cellH = 0;
        bool flipX = false, flipY = false;
        SDL_Texture* tex = nullptr;
        size_t bytes = 0;
        uint64_t drawn = 0;
        int scene = -1;
        bool opaque = false;
        struct Part {
            SDL_Rect rect;  // in the texture
            SDL_Point at;   // its place in the cell
        };
        std::vector<Part> parts;  // each cell's visible part, by frame
    };
    struct Seen {
        double w = 0, h = 0;
        uint64_t frame = 0;
        int streak = 0;
    };
    struct LookTextures {
        SDL_Texture* source = nullptr;  // for drawing scaled
        int srcW = 0, srcH = 0;
        double unitPx = 0;  // source pixels a unit
        size_t sourceBytes = 0;
        uint64_t sourceDrawn = 0;
        int sourceScene = -1;
        bool failed = false;   // unreadable: asked once, logged once
        uint64_t madeAt = 0;   // frame of the last texture made at a drawn size
        int recentlyMade = 0;  // textures made at drawn sizes, each within a while of the last
        std::vector<Variant> variants;
        std::array<Seen, 4> seen{};
    };
    struct Entry {
        std::array<LookTextures, 4> looks;  // by Look, then the additive colour source
    };

    Entry& entry(std::string_view file);
    // The "@2x" picture where there is one and `hd`, else the plain one.
    SDL_Surface* decode(std::string_view file, LookTextures& l, int& pixelW, bool hd);
    bool makeVariant(std::string_view file, LookTextures& l, Look look, Variant& v);
    PictureTex cellOf(const Variant& v, int frame) const;
    bool makeSource(std::string_view file, LookTextures& l, Look look,
                    SDL_BlendMode mode = SDL_BLENDMODE_BLEND);
    double unitPixels(std::string_view file, int pixelW) const;
    bool steadyAt(LookTextures& l, double w, double h);
    void freeVariant(Variant& v);
    void freeSource(LookTextures& l);
    // Frees, least recently drawn first, what was not drawn on the last frames, down to `limit` bytes.
    void evict(size_t limit);
    void makeRoom(size_t bytes);
    size_t sourceBytes(std::string_view file) const;

    SDL_Renderer* r_;
    const Assets& assets_;
    bool software_ = false;
    int maxTex_ = 0;
    size_t budget_ = kDefaultBudget;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    int decodes_ = 0, prescaled_ = 0;
    int scene_ = -1, previousScene_ = -1;
    std::map<std::string, int, std::less<>> sceneIds_;
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
};

}  // namespace wok::sdl
