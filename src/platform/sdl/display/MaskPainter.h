#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/display/Assets.h"
#include "platform/display/DrawList.h"
#include "platform/sdl/display/PictureCache.h"

namespace wok::sdl {

// Draws the runs of a draw list under a mask picture with no pass over pixels
// on a frame that changes nothing under the mask. A mask that is a plain
// rectangle clips. A solid rectangle under a mask (a fill bar) is the mask's
// shape tinted with its colour and clipped to it. Anything else under a mask
// is composed once into a kept texture, and again only when what it draws,
// relative to the masked node, changes.
class MaskPainter {
public:
    // What the renderer lends the painter.
    class Canvas {
    public:
        virtual ~Canvas() = default;
        // Draws cmds [begin, end) in `geo`, their alphas multiplied by `alphaScale`.
        virtual void drawCmds(const DrawList& dl, size_t begin, size_t end, const ScreenGeometry& geo,
                              float alphaScale) = 0;
        virtual void setClip(const SDL_Rect* rc) = 0;
    };

    MaskPainter(SDL_Renderer* r, const Assets& assets, PictureCache& pictures)
        : r_(r), assets_(assets), pictures_(pictures) {}
    ~MaskPainter() { clear(); }
    MaskPainter(const MaskPainter&) = delete;
    MaskPainter& operator=(const MaskPainter&) = delete;

    // Draws cmds [begin, end) of `dl` through `md`, inside the clip `cr`. False when
    // the mask picture cannot be read: the caller clips to the box instead.
    bool draw(Canvas& canvas, const DrawList& dl, size_t begin, size_t end, const ClipRect& cr,
              const MaskDraw& md, const ScreenGeometry& geo);
    void endFrame();
    void clear();
    // Compositions made so far.
    int builds() const { return builds_; }
    size_t bytes() const { return bytes_; }

private:
    struct Shape {
        int w = 0, h = 0;
        std::vector<uint8_t> alpha;
        bool rect = false;                      // opaque over one rectangle, clear elsewhere
        double u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // that rectangle, a share of the picture
        bool ok = false;
    };
    struct Composite {
        uint64_t digest = 0;
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        uint64_t used = 0;
    };
    using Key = std::pair<const Node*, const Node*>;  // the masked node, the first node drawn

    const Shape& shape(std::string_view file);
    void fillBar(const DrawCmd& c, const MaskDraw& md, const Affine& toContent, const SDL_Rect& clip,
                 const ScreenGeometry& geo);
    void compose(Canvas& canvas, const DrawList& dl, size_t begin, size_t end, const MaskDraw& md,
                 const Shape& sh, const SDL_Rect& clip, const ScreenGeometry& geo);
    bool build(Canvas& canvas, Composite& cp, const DrawList& dl, size_t begin, size_t end,
               const MaskDraw& md, const Shape& sh, const SDL_Rect& box, const ScreenGeometry& geo);

    SDL_Renderer* r_;
    const Assets& assets_;
    PictureCache& pictures_;
    std::map<std::string, Shape, std::less<>> shapes_;
    std::map<Key, Composite> composites_;
    SDL_Texture* target_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    std::vector<uint32_t> pixels_;
    uint64_t frame_ = 0;
    int builds_ = 0;
    size_t bytes_ = 0;
};

}  // namespace wok::sdl
