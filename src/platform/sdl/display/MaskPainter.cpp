/*
 * Draws a range of draw commands through a mask picture, choosing the cheapest way that fits.
 * draw() fetches the picture's alpha through shape(), then either clips to a rectangle or walks
 * the commands in order, sending solid bars to fillBar() and the runs between them to compose().
 * compose() hashes what a run would look like and calls build() when the kept texture does not
 * match; build() renders off screen, reads the pixels back and applies the mask on the CPU.
 * endFrame() advances the frame counter by which idle compositions are dropped.
 */
#include "platform/sdl/display/MaskPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL_image.h>

#include "platform/sdl/display/PixelMath.h"

namespace wok::sdl {

namespace {

// Serves both as the time between sweeps and as the age at which a composition is dropped.
constexpr uint64_t kUnusedFrames = 120;

// A solid, upright, square-cornered rectangle: under a mask it is the mask's shape in its colour.
bool solidBar(const DrawCmd& c) {
    if (c.node->kind() != NodeKind::Rect || !upright(c.transform)) return false;
    const auto& r = static_cast<const Rect&>(*c.node);
    // A stroke counts only if it has both width and some opacity, so an invisible one does not
    // rule the bar out.
    return r.cornerRadius <= 0 && (r.strokeWidth <= 0 || r.stroke.a <= 0);
}

// Hashes the exact bits of the double. Each result feeds the next call, so the order of values
// matters.
uint64_t mix(uint64_t h, double v) {
    uint64_t w;
    std::memcpy(&w, &v, sizeof w);
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

SDL_Rect outputRect(SDL_Renderer* r) {
    int w = 0, h = 0;
    // With a render target set, its size is the one that counts, not the window's.
    if (SDL_Texture* t = SDL_GetRenderTarget(r)) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    else SDL_GetRendererOutputSize(r, &w, &h);
    return SDL_Rect{0, 0, w, h};
}

}  // namespace

const MaskPainter::Shape& MaskPainter::shape(std::string_view image) {
    auto it = shapes_.find(image);
    if (it != shapes_.end()) return it->second;
    const std::string file(image);
    // The entry is made before loading, with ok false. A picture that fails to load is therefore
    // not tried again until clear(). References into the map stay valid as other shapes are added.
    Shape& sh = shapes_[file];
    const std::string name = assets_.hasHd(file) ? Assets::hdName(file) : file;
    SDL_Surface* raw = IMG_Load(assets_.path(name).c_str());
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!s) {
        SDL_Log("mask %s: %s", file.c_str(), IMG_GetError());
        return sh;
    }
    sh.w = s->w;
    sh.h = s->h;
    sh.alpha.resize(size_t(sh.w) * sh.h);
    // Starts as an inverted, empty box; if no pixel has any alpha, x1 stays -1 and the picture is
    // not taken as a rectangle.
    int x0 = sh.w, y0 = sh.h, x1 = -1, y1 = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < sh.h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch);
        for (int x = 0; x < sh.w; ++x) {
            const uint8_t a = uint8_t(row[x] >> 24);
            sh.alpha[size_t(y) * sh.w + x] = a;
            if (a) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    sh.rect = x1 >= 0;
    for (int y = y0; sh.rect && y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (sh.alpha[size_t(y) * sh.w + x] != 255) {
                sh.rect = false;
                // Leaves the inner loop; the outer one ends through its sh.rect test.
                break;
            }
    if (sh.rect) {
        // The far edge is one past the last opaque pixel: columns 2 to 7 of a picture 10 wide give
        // u0 = 0.2 and u1 = 0.8.
        sh.u0 = double(x0) / sh.w;
        sh.v0 = double(y0) / sh.h;
        sh.u1 = double(x1 + 1) / sh.w;
        sh.v1 = double(y1 + 1) / sh.h;
    }
    sh.ok = true;
    return sh;
}

bool MaskPainter::draw(Canvas& canvas, const DrawList& dl, size_t begin, size_t end, const ClipRect& cr,
                       const MaskDraw& md, const ScreenGeometry& geo) {
    const Shape& sh = shape(md.image);
    if (!sh.ok) return false;
    const SDL_Rect clip = pixelBox(geo, Bounds{cr.xMin, cr.yMin, cr.xMax, cr.yMax});
    // Nothing would be visible, which counts as drawn; false is kept for an unreadable picture.
    if (clip.w <= 0 || clip.h <= 0) return true;
    const Affine toContent = md.contentToLocal.inverse();
    const bool up = upright(toContent);
    if (sh.rect && up) {
        // Maps just the opaque part of the mask. With x0 = 50, w = 200 and shares 0.2 to 0.8 it
        // starts at 90 and is 120 wide, before the transform.
        const Bounds b = toContent.mapRect(md.x0 + sh.u0 * md.w, md.y0 + sh.v0 * md.h, (sh.u1 - sh.u0) * md.w,
                                           (sh.v1 - sh.v0) * md.h);
        const Point a = toPixels(geo, {b.xMin, b.yMin}), c = toPixels(geo, {b.xMax, b.yMax});
        const SDL_Rect rc = coveredPixels(a.x, a.y, c.x, c.y);
        SDL_Rect in;
        if (!SDL_IntersectRect(&rc, &clip, &in)) return true;
        canvas.setClip(&in);
        canvas.drawCmds(dl, begin, end, geo, 1);
        return true;
    }
    // Splits the range without changing paint order: bar, text, text, bar becomes a fill, one
    // composition of two commands and another fill.
    for (size_t k = begin; k < end;) {
        if (up && solidBar(dl.cmds[k])) {
            fillBar(dl.cmds[k], md, toContent, clip, geo);
            ++k;
            continue;
        }
        size_t e = k + 1;
        while (e < end && !(up && solidBar(dl.cmds[e]))) ++e;
        compose(canvas, dl, k, e, md, sh, clip, geo);
        k = e;
    }
    return true;
}

void MaskPainter::fillBar(const DrawCmd& c, const MaskDraw& md, const Affine& toContent, const SDL_Rect& clip,
                          const ScreenGeometry& geo) {
    const auto& r = static_cast<const Rect&>(*c.node);
    const SDL_Color col = toSdl(r.fill, c.alpha, c.greyscale);
    if (col.a == 0) return;
    const Bounds lb = r.localBox();
    const Bounds rb = c.transform.mapRect(lb.xMin, lb.yMin, lb.width(), lb.height());
    const Point a = toPixels(geo, {rb.xMin, rb.yMin}), b = toPixels(geo, {rb.xMax, rb.yMax});
    const SDL_Rect fill = coveredPixels(a.x, a.y, b.x, b.y);
    SDL_Rect in;
    if (!SDL_IntersectRect(&fill, &clip, &in)) return;
    // The picture is placed over the whole mask box, while the clip set below limits it to the
    // bar. A bar covering 40 of 100 pixels thus shows that part of the shape unsqueezed.
    const Bounds mb = toContent.mapRect(md.x0, md.y0, md.w, md.h);
    const Point m0 = toPixels(geo, {mb.xMin, mb.yMin}), m1 = toPixels(geo, {mb.xMax, mb.yMax});
    // mapRect() yields a plain min/max box, which loses mirroring, so the signs of a and d are
    // passed along.
    const PictureTex t = pictures_.picture(md.image, Look::Shape, SheetCut{}, 1, m1.x - m0.x, m1.y - m0.y,
                                           toContent.a < 0, toContent.d < 0);
    if (!t.tex) return;
    // The texture belongs to the picture cache and may carry another bar's tint, so both mods are
    // set before each copy.
    SDL_SetTextureColorMod(t.tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t.tex, col.a);
    SDL_RenderSetClipRect(r_, &in);
    if (t.exact) {
        // Same size as the source and on whole pixels, so nothing is rescaled.
        const SDL_Rect dst{int(std::floor(m0.x)) + t.at.x, int(std::floor(m0.y)) + t.at.y, t.src.w, t.src.h};
        SDL_RenderCopy(r_, t.tex, &t.src, &dst);
    } else {
        const SDL_FRect dst = t.partOf(m0.x, m0.y, m1.x - m0.x, m1.y - m0.y);
        SDL_RenderCopyF(r_, t.tex, &t.src, &dst);
    }
}

void MaskPainter::compose(Canvas& canvas, const DrawList& dl, size_t begin, size_t end, const MaskDraw& md,
                          const Shape& sh, const SDL_Rect& clip, const ScreenGeometry& geo) {
    const Affine toContent = md.contentToLocal.inverse();
    SDL_Rect box = pixelBox(geo, toContent.mapRect(md.x0, md.y0, md.w, md.h));
    // A box far larger than the output is composed where it shows, anew whenever it moves.
    const SDL_Rect out = outputRect(r_);
    // Computed in double so that large boxes cannot overflow int. For a 1920 x 1080 output the
    // area limit is 8294400 pixels.
    const bool big = double(box.w) * box.h > 4.0 * out.w * out.h || box.w > 4096 || box.h > 4096;
    if (big && !SDL_IntersectRect(&box, &out, &box)) return;
    if (box.w <= 0 || box.h <= 0) return;

    // What the segment draws relative to the masked node, its alpha taken out: moving or fading the
    // masked node keeps the composition.
    const float alpha = std::max(md.alpha, 1e-6f);
    uint64_t digest = 0x6A09E667F3BCC909ull;
    // Everything that changes the composed pixels has to go into the digest, or a stale texture
    // would be shown. Scale is included since it changes the pixel size; the box position counts
    // only for a big box, which was cut to the output.
    for (double v : {toContent.a * geo.scale, toContent.b * geo.scale, toContent.c * geo.scale,
                     toContent.d * geo.scale, md.x0, md.y0, md.w, md.h, double(sh.w), double(sh.h),
                     big ? double(box.x) : 0.0, big ? double(box.y) : 0.0})
        digest = mix(digest, v);
    for (const char ch : md.image) digest = mix(digest, double(ch));
    for (size_t k = begin; k < end; ++k) {
        DrawCmd c = dl.cmds[k];
        // With the node at 0.5, a command at 0.25 is hashed as 0.5; when both fade together the
        // digest stays put.
        c.alpha /= alpha;
        digest = mix(digest, double(drawDigest(c, md.contentToLocal, digest)));
    }
    // The first node of the run is part of the key, so separate runs under one masked node each
    // keep a texture.
    Composite& cp = composites_[Key{md.node, dl.cmds[begin].node}];
    cp.used = frame_;
    if (!cp.tex || cp.digest != digest || cp.w != box.w || cp.h != box.h) {
        // On failure the digest is not stored, so a composition whose old digest differs is
        // attempted again at the next draw.
        if (!build(canvas, cp, dl, begin, end, md, sh, box, geo)) return;
        cp.digest = digest;
    }
    // The node's own alpha comes in here, having been divided out of the composition: 0.5 gives
    // 128.
    SDL_SetTextureAlphaMod(cp.tex, Uint8(std::lround(std::clamp(md.alpha, 0.f, 1.f) * 255)));
    SDL_SetTextureColorMod(cp.tex, 255, 255, 255);
    canvas.setClip(&clip);
    const SDL_Rect dst{box.x, box.y, cp.w, cp.h};
    SDL_RenderCopy(r_, cp.tex, nullptr, &dst);
}

bool MaskPainter::build(Canvas& canvas, Composite& cp, const DrawList& dl, size_t begin, size_t end,
                        const MaskDraw& md, const Shape& sh, const SDL_Rect& box, const ScreenGeometry& geo) {
    // The shared target only grows, each side on its own: 300 x 100 followed by 100 x 200 makes it
    // 300 x 200. Smaller boxes use its top left corner.
    if (!target_ || targetW_ < box.w || targetH_ < box.h) {
        if (target_) SDL_DestroyTexture(target_);
        targetW_ = std::max(targetW_, box.w);
        targetH_ = std::max(targetH_, box.h);
        target_ =
            SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, targetW_, targetH_);
        if (!target_) return false;
    }
    // 1. Draw the segment into a transparent target the size of the box.
    SDL_Texture* previous = SDL_GetRenderTarget(r_);
    if (SDL_SetRenderTarget(r_, target_) != 0) return false;
    canvas.setClip(nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderClear(r_);
    // Moves the box's corner to 0,0 of the target; the same geometry maps pixels back to content
    // in step 2.
    ScreenGeometry shifted = geo;
    shifted.offsetX -= box.x;
    shifted.offsetY -= box.y;
    const SDL_Rect local{0, 0, box.w, box.h};
    canvas.setClip(&local);
    // Cancels the masked node's alpha, which compose() applies when it copies the texture.
    canvas.drawCmds(dl, begin, end, shifted, 1.f / std::max(md.alpha, 1e-6f));
    canvas.setClip(nullptr);
    pixels_.resize(size_t(box.w) * box.h);
    // Reads from the current render target, so it must come before the previous one is restored.
    // That restore happens whether or not the read worked.
    const bool read =
        SDL_RenderReadPixels(r_, &local, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), box.w * 4) == 0;
    SDL_SetRenderTarget(r_, previous);
    if (!read) return false;

    // 2. Multiply by the mask picture's alpha at each pixel's place in the masked node's space.
    //    Blending into a transparent target leaves colours premultiplied: undo that here.
    for (int y = 0; y < box.h; ++y) {
        for (int x = 0; x < box.w; ++x) {
            uint32_t& p = pixels_[size_t(y) * box.w + x];
            const uint32_t a = p >> 24;
            if (a == 0) continue;
            // Samples at the pixel's centre, hence the 0.5. Places outside the mask's box keep ma
            // at 0 and turn transparent.
            const Point l = md.contentToLocal.apply(shifted.toContent(x + 0.5, y + 0.5));
            const double u = (l.x - md.x0) / md.w, v = (l.y - md.y0) / md.h;
            uint32_t ma = 0;
            if (u >= 0 && u < 1 && v >= 0 && v < 1) {
                const int mx = std::min(sh.w - 1, int(u * sh.w)), my = std::min(sh.h - 1, int(v * sh.h));
                ma = sh.alpha[size_t(my) * sh.w + mx];
            }
            uint32_t rgb = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const uint32_t c = (p >> shift) & 255;
                // Rounded division by alpha: a channel of 64 under alpha 128 becomes 128. The cap
                // catches channels that rounding left above their alpha.
                rgb |= std::min(255u, (c * 255u + a / 2) / a) << shift;
            }
            // Product of two 0..255 alphas brought back to that range: 128 and 128 give 64, while
            // a mask alpha of 255 leaves the pixel's alpha unchanged.
            p = ((a * ma + 127) / 255) << 24 | rgb;
        }
    }

    // 3. Keep it.
    if (!cp.tex || cp.w != box.w || cp.h != box.h) {
        if (cp.tex) {
            SDL_DestroyTexture(cp.tex);
            // Uses the old size, so it has to run before cp.w and cp.h are overwritten. When the
            // size is unchanged the texture is kept and just refilled.
            bytes_ -= size_t(cp.w) * cp.h * 4;
        }
        cp.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, box.w, box.h);
        if (!cp.tex) return false;
        SDL_SetTextureBlendMode(cp.tex, SDL_BLENDMODE_BLEND);
        cp.w = box.w;
        cp.h = box.h;
        bytes_ += size_t(cp.w) * cp.h * 4;
    }
    SDL_UpdateTexture(cp.tex, nullptr, pixels_.data(), box.w * 4);
    ++builds_;
    return true;
}

void MaskPainter::endFrame() {
    if (++frame_ % kUnusedFrames != 0) return;
    for (auto it = composites_.begin(); it != composites_.end();) {
        // Judged only at sweeps, so the real lifetime varies: one last used at frame 100 survives
        // the sweep at 120 (220 is not below 120) and goes at 240.
        if (it->second.used + kUnusedFrames < frame_) {
            if (it->second.tex) {
                SDL_DestroyTexture(it->second.tex);
                bytes_ -= size_t(it->second.w) * it->second.h * 4;
            }
            it = composites_.erase(it);
        } else {
            ++it;
        }
    }
}

// Also forgets the shapes, including failed ones, so pictures are read from disk again on next
// use. Pointers and sizes are reset, which lets drawing resume afterwards and makes a second call
// harmless.
void MaskPainter::clear() {
    for (auto& [k, cp] : composites_)
        if (cp.tex) SDL_DestroyTexture(cp.tex);
    composites_.clear();
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    targetW_ = targetH_ = 0;
    shapes_.clear();
    bytes_ = 0;
}

}  // namespace wok::sdl
