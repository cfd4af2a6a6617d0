/*
 * Turns a draw list into SDL_Renderer calls: render clears, draws and then ages the caches, while
 * draw only paints into the current target. The list is split into runs sharing a clip, and
 * drawCmd picks a path by node kind. Pictures and texts are placed in pixels by place and end in
 * blit; solid shapes end in fillBox or fillPolygon. These steps read the current geometry, alpha
 * scale, output size and clip from members, so draw or drawCmds must have set them first. The
 * outline and vertex buffers are reused, so a shape is submitted before the next one is built.
 */
#include "platform/sdl/display/SdlRenderer.h"

#include <cmath>

#include "platform/particle/Emitter.h"
#include "platform/sdl/display/PixelMath.h"
#include "platform/sprite/SpriteSheet.h"

namespace wok::sdl {

// Renders the text just to learn its size, then divides by the scale to get back to layout units:
// a surface 150 pixels wide at scale 1.5 measures 100. Without a font or a surface the approximate
// measurer answers instead.
Point SdlTextMeasurer::measure(const std::string& text, const TextStyle& style) const {
    // The floor keeps the divisions below defined when the scale is still zero.
    const double scale = std::max(geo_.scale, 0.01);
    TTF_Font* f = fonts_.get(style.font, textPixelSize(style, scale));
    if (!f) return ApproxTextMeasurer().measure(text, style);
    // renderText gives no surface for an empty string, so the height of one line comes from the
    // font.
    if (text.empty()) return {style.boxWidth, double(TTF_FontHeight(f)) / scale};
    SDL_Surface* s = renderText(f, text, style, scale);
    if (!s) return ApproxTextMeasurer().measure(text, style);
    Point p{s->w / scale, s->h / scale};
    SDL_FreeSurface(s);
    // A boxed text reports its box's width, however short its lines are; only the height comes
    // from the rendering.
    if (style.boxWidth > 0) p.x = style.boxWidth;
    return p;
}

SdlRenderer::SdlRenderer(SDL_Renderer* r, const Assets& assets, FontCache& fonts, RendererOptions opt)
    : r_(r), assets_(assets), fonts_(fonts), opt_(opt), pictures_(r, assets), texts_(r, fonts),
      masks_(r, assets, pictures_) {}

// The caches destroy SDL textures here, so the SDL_Renderer has to outlive this object.
SdlRenderer::~SdlRenderer() {
    clearCaches();
    if (white_) SDL_DestroyTexture(white_);
}

void SdlRenderer::clearCaches() {
    masks_.clear();
    pictures_.clear();
    texts_.clear();
}

namespace {

// The outlines go into `pts`, whose storage is kept from frame to frame.
void roundedRect(std::vector<Point>& pts, double x, double y, double w, double h, double r) {
    pts.clear();
    // At most half the shorter side, so opposite arcs cannot overlap. A negative radius becomes 0,
    // which happens for the inner outline of a stroked box: corner radius 4 with stroke 10 asks
    // for 4 - 5 = -1 and gets square corners.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    if (r <= 0) {
        pts.insert(pts.end(), {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
        return;
    }
    // Six steps per quarter turn give seven points a corner, 28 in all. The centres run from top
    // right clockwise on screen, in step with the start angle below, so the outline stays convex,
    // as fillPolygon's fan needs.
    const int seg = 6;
    const double cx[4] = {x + w - r, x + w - r, x + r, x + r};
    const double cy[4] = {y + r, y + h - r, y + h - r, y + r};
    for (int k = 0; k < 4; ++k) {
        const double a0 = -M_PI / 2 + k * M_PI / 2;
        for (int i = 0; i <= seg; ++i) {
            const double a = a0 + (M_PI / 2) * i / seg;
            pts.push_back({cx[k] + r * std::cos(a), cy[k] + r * std::sin(a)});
        }
    }
}

void circle(std::vector<Point>& pts, double r) {
    pts.clear();
    // The count follows the radius in local units: radius 20 gives 30 points, while small circles
    // stay at 16 and large ones at 64. The first point is not repeated at the end.
    const int seg = std::clamp(int(r * 1.5), 16, 64);
    for (int i = 0; i < seg; ++i) {
        const double a = 2 * M_PI * i / seg;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
}

}  // namespace

// Maps the box's corners to pixels and works out its drawn size. The size holds for rotated boxes
// too, but x, y and the flips are filled in only when upright and stay zero otherwise.
SdlRenderer::Placed SdlRenderer::place(const Affine& m, double bx, double by, double bw, double bh) const {
    Placed p{};
    const Point q[4] = {{bx, by}, {bx + bw, by}, {bx + bw, by + bh}, {bx, by + bh}};
    for (int i = 0; i < 4; ++i) {
        const Point px = toPixels(*geo_, m.apply(q[i]));
        p.corner[i] = SDL_FPoint{float(px.x), float(px.y)};
    }
    p.upright = upright(m);
    // sx is the length of the transformed x axis, and the determinant divided by it is the height
    // factor: scales of 2 and 3 under a rotation give sx 2, determinant 6 and factor 3. A mirror
    // makes the determinant negative, hence the absolute value below.
    const double sx = std::hypot(m.a, m.b), det = m.a * m.d - m.b * m.c;
    p.w = bw * sx * geo_->scale;
    p.h = bh * (sx > 0 ? std::abs(det) / sx : 0) * geo_->scale;
    if (p.upright) {
        p.flipX = m.a < 0;
        p.flipY = m.d < 0;
        // Corners 0 and 2 are opposite, so their minimum is the top left whichever way the box is
        // mirrored.
        p.x = std::min(p.corner[0].x, p.corner[2].x);
        p.y = std::min(p.corner[0].y, p.corner[2].y);
    }
    return p;
}

void SdlRenderer::copyScaled(SDL_Texture* tex, const SDL_Rect& src, double x, double y, double w, double h) {
    // The destination in whole pixels, placed as a picture made at its size is: from the pixel the
    // left edge falls in, also left of the screen, where a truncation would move it one pixel right.
    const SDL_Rect d{int(std::floor(x)), int(std::floor(y)), int(std::lround(w)), int(std::lround(h))};
    if (d.w <= 0 || d.h <= 0 || src.w <= 0 || src.h <= 0) return;
    // SDL's own clip would cut the copy as well, but the part that shows has to be known here to
    // choose the source pixels under it.
    SDL_Rect bounds = output_, shown;
    if (clipped_ && !SDL_IntersectRect(&bounds, &clip_, &bounds)) return;
    if (!SDL_IntersectRect(&d, &bounds, &shown)) return;
    if (shown.w == d.w && shown.h == d.h) {
        SDL_RenderCopy(r_, tex, &src, &d);
        return;
    }
    // Only what shows, from the source pixels under it to the nearest whole one (the software
    // renderer scales a copy that leaves its target through a temporary surface). The part keeps
    // the whole copy's scale: no row or column of it is squeezed into fewer pixels at the edge.
    const auto under = [](int from, int size, double k, int offset) {
        return from + std::clamp(int(std::lround(offset * k)), 0, size);
    };
    // Source pixels per destination pixel, taken from the whole copy. With a source 50 wide drawn
    // 100 wide from x = -10, k is 0.5, and the 90 visible pixels read source columns 5 to 50.
    const double kx = double(src.w) / d.w, ky = double(src.h) / d.h;
    int sx0 = under(src.x, src.w, kx, shown.x - d.x), sx1 = under(src.x, src.w, kx, shown.x + shown.w - d.x);
    int sy0 = under(src.y, src.h, ky, shown.y - d.y), sy1 = under(src.y, src.h, ky, shown.y + shown.h - d.y);
    // A sliver under half a source pixel still shows that pixel.
    if (sx1 == sx0) sx1 < src.x + src.w ? ++sx1 : --sx0;
    // Widened forwards, or backwards at the end of the source. For 4 source pixels drawn over 100,
    // the last 5 destination pixels round to 4 and 4, so the range becomes 3 to 4 and stays inside
    // the source.
    if (sy1 == sy0) sy1 < src.y + src.h ? ++sy1 : --sy0;
    const SDL_Rect s{sx0, sy0, sx1 - sx0, sy1 - sy0};
    SDL_RenderCopy(r_, tex, &s, &shown);
}

// Draws the source rectangle onto four corners given in the order of Placed::corner.
// SDL_RenderGeometry takes its tint from the vertices and ignores the texture's colour and alpha
// mods, so mod goes into each vertex.
void SdlRenderer::quad(SDL_Texture* tex, const SDL_Rect& src, const SDL_FPoint corner[4], SDL_Color mod) {
    int tw = 1, th = 1;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const float u0 = float(src.x) / tw, v0 = float(src.y) / th, u1 = float(src.x + src.w) / tw,
                v1 = float(src.y + src.h) / th;
    const SDL_Vertex v[4] = {{corner[0], mod, {u0, v0}},
                             {corner[1], mod, {u1, v0}},
                             {corner[2], mod, {u1, v1}},
                             {corner[3], mod, {u0, v1}}};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, tex, v, 4, kIdx, 6);
}

// Chooses the cheapest way to show a texture: one to one when made at this size, scaled when
// upright, and as a quad when turned, or mirrored without the texture being mirrored already,
// since SDL_RenderCopy cannot mirror.
void SdlRenderer::blit(const PictureTex& t, const Placed& p, SDL_Color mod) {
    if (!t.tex || mod.a == 0 || t.src.w <= 0 || t.src.h <= 0) return;
    if (!p.upright || (!t.exact && !t.mirrored && (p.flipX || p.flipY))) {
        // The part's corners between the box's, so the transform turns and mirrors it.
        SDL_FPoint c[4];
        // The texture may hold only part of its cell. Its edges become fractions of the cell: a
        // part 60 wide at 10 in a cell of 100 spans 0.1 to 0.7. A cell size of zero spreads the
        // part over the whole box.
        const double u0 = t.cell.x > 0 ? double(t.at.x) / t.cell.x : 0,
                     v0 = t.cell.y > 0 ? double(t.at.y) / t.cell.y : 0;
        const double u1 = t.cell.x > 0 ? double(t.at.x + t.src.w) / t.cell.x : 1;
        const double v1 = t.cell.y > 0 ? double(t.at.y + t.src.h) / t.cell.y : 1;
        // An affine transform turns the box into a parallelogram, so corner 0 plus shares of the
        // two edges leaving it reaches every point; corner 2 is not needed.
        const auto at = [&](double u, double v) {
            const SDL_FPoint* k = p.corner;
            return SDL_FPoint{float(k[0].x + u * (k[1].x - k[0].x) + v * (k[3].x - k[0].x)),
                              float(k[0].y + u * (k[1].y - k[0].y) + v * (k[3].y - k[0].y))};
        };
        c[0] = at(u0, v0);
        c[1] = at(u1, v0);
        c[2] = at(u1, v1);
        c[3] = at(u0, v1);
        quad(t.tex, t.src, c, mod);
        return;
    }
    // Mods and blend mode stay on the texture between draws, so they are set again for this one;
    // otherwise a cached texture would keep the tint of its last use.
    SDL_SetTextureAlphaMod(t.tex, mod.a);
    SDL_SetTextureColorMod(t.tex, mod.r, mod.g, mod.b);
    // An opaque texture skips blending at full alpha and must get it back once faded. Other
    // textures keep the blend mode they came with.
    if (t.opaque) SDL_SetTextureBlendMode(t.tex, mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (t.exact) {
        // Made at this size, mirrored already: a plain copy of the part that shows.
        const SDL_Rect dst{int(std::floor(p.x)) + t.at.x, int(std::floor(p.y)) + t.at.y, t.src.w, t.src.h};
        SDL_RenderCopy(r_, t.tex, &t.src, &dst);
        return;
    }
    const SDL_FRect d = t.partOf(p.x, p.y, p.w, p.h);
    copyScaled(t.tex, t.src, d.x, d.y, d.w, d.h);
}

// Fills an outline as a triangle fan from its first point, which is right only for convex shapes;
// the rectangles, circles and line segments built here all are.
void SdlRenderer::fillPolygon(const std::vector<Point>& pts, const Affine& m, SDL_Color c) {
    if (pts.size() < 3 || c.a == 0) return;
    // An upright rectangle is a plain fill (the software renderer would turn it into a copy that may
    // allocate).
    if (pts.size() == 4 && upright(m) && pts[0].y == pts[1].y && pts[1].x == pts[2].x &&
        pts[2].y == pts[3].y && pts[3].x == pts[0].x) {
        // Minimum and absolute value accept the points from either end, as with a horizontal line
        // segment that runs from right to left.
        fillBox(place(m, std::min(pts[0].x, pts[2].x), std::min(pts[0].y, pts[2].y),
                      std::abs(pts[2].x - pts[0].x), std::abs(pts[2].y - pts[0].y)),
                c);
        return;
    }
    // Made on first use and kept by clearCaches; only the destructor frees it. If creation fails
    // the shape is skipped, and the next one tries again.
    if (!white_) {
        white_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const uint32_t px = 0xFFFFFFFFu;
        if (white_) SDL_UpdateTexture(white_, nullptr, &px, 4);
    }
    if (!white_) return;
    // Textured by one white texel: an untextured blended triangle makes a surface of its own in
    // the software renderer. Shapes blend whatever the renderer's draw mode, as its geometry always did.
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    verts_.clear();
    idx_.clear();
    for (auto& p : pts) {
        const Point q = toPixels(*geo_, m.apply(p));
        // All vertices sample the centre of the single texel, so the vertex colour alone decides
        // the result.
        verts_.push_back(SDL_Vertex{SDL_FPoint{float(q.x), float(q.y)}, c, SDL_FPoint{0.5f, 0.5f}});
    }
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        idx_.push_back(0);
        idx_.push_back(int(i));
        idx_.push_back(int(i + 1));
    }
    SDL_RenderGeometry(r_, white_, verts_.data(), int(verts_.size()), idx_.data(), int(idx_.size()));
}

// Takes only upright placements, since place leaves x and y at zero for the others.
void SdlRenderer::fillBox(const Placed& p, SDL_Color c) {
    if (c.a == 0) return;
    const SDL_Rect rc = coveredPixels(p.x, p.y, p.x + p.w, p.y + p.h);
    if (rc.w <= 0 || rc.h <= 0) return;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // The draw blend mode belongs to the whole renderer, so it is read here and put back after the
    // fill.
    SDL_GetRenderDrawBlendMode(r_, &mode);
    // Blended as the other shapes are; an opaque fill needs no blending, and the plain fill is the fast one.
    SDL_SetRenderDrawBlendMode(r_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r_, &rc);
    SDL_SetRenderDrawBlendMode(r_, mode);
}

void SdlRenderer::drawPicture(const DrawCmd& c, const std::string& file, const SheetCut& cut, int frame,
                              const Bounds& lb, const Color& fill) {
    const SDL_Color mod = toSdl(fill, c.alpha * alphaScale_, c.greyscale);
    // An invisible picture returns before the cache is asked, so no texture is made for it.
    if (mod.a == 0) return;
    const Placed p = place(c.transform, lb.xMin, lb.yMin, lb.width(), lb.height());
    const Look look = c.greyscale ? Look::Grey : Look::Colour;
    // The drawn size goes to the cache even for a rotated picture, but a mirror is asked for only
    // when upright; blit's quad gets it from the corners otherwise.
    const PictureTex t = pictures_.picture(file, look, cut, frame, p.w, p.h, p.upright && p.flipX,
                                           p.upright && p.flipY, opt_.prescale);
    blit(t, p, mod);
}

// The text is rendered at the screen's scale alone, without the node's own transform, so a scaled
// node stretches the cached texture.
void SdlRenderer::drawText(const DrawCmd& c, const Bounds& lb) {
    auto& tx = static_cast<const Text&>(*c.node);
    const SDL_Color mod = toSdl(tx.fill, c.alpha * alphaScale_, c.greyscale);
    if (mod.a == 0) return;
    const TextCache::Tex t = texts_.get(tx.text(), tx.style(), geo_->scale);
    if (!t.tex) return;
    // The texture's own size decides the drawn size; align it inside the box.
    const double tw = t.w / geo_->scale, th = t.h / geo_->scale;
    double bx = lb.xMin;
    if (tx.style().boxWidth > 0) {
        // The texture can be narrower than its box: 150 units in a box of 200 move right by 25
        // when centred and by 50 when right-aligned.
        if (tx.style().align == TextAlign::Center) bx = lb.xMin + (lb.width() - tw) / 2;
        else if (tx.style().align == TextAlign::Right) bx = lb.xMax - tw;
    }
    const Placed p = place(c.transform, bx, lb.yMin, tw, th);
    // Within half a pixel of the texture's own size, the copy is made one to one and the glyphs
    // are not resampled.
    const bool exact =
        p.upright && !p.flipX && !p.flipY && std::abs(p.w - t.w) < 0.5 && std::abs(p.h - t.h) < 0.5;
    const SDL_Rect all{0, 0, t.w, t.h};
    blit(PictureTex{.tex = t.tex, .src = all, .exact = exact}, p, mod);
}

void SdlRenderer::drawEmitter(const DrawCmd& c) {
    auto& em = static_cast<const Emitter&>(*c.node);
    if (em.particles().empty()) return;
    // One texture, at its source size, serves the whole emitter; size, tint and alpha vary by
    // particle.
    const PictureTex t =
        pictures_.source(em.config().texture, c.greyscale ? Look::Grey : Look::Colour, em.config().additive);
    if (!t.tex) return;
    // Particles are unrotated squares of their size, scaled with the emitter.
    const Affine& m = c.transform;
    // Only the length of the x axis counts, so rotating the emitter moves its particles but does
    // not turn or resize them.
    const double k = std::hypot(m.a, m.b) * geo_->scale;
    for (const Particle& p : em.particles()) {
        SDL_Color col = toSdl(p.color(), c.alpha * alphaScale_, c.greyscale);
        const double s = p.size() * k;
        if (col.a == 0 || s <= 0) continue;
        // Every particle tinted and see-through, if only by a step: the software renderer rebuilds
        // (and allocates) a texture's blitter whenever its tint or its alpha turns on or off.
        if ((col.r & col.g & col.b) == 255) col.b = 254;
        col.a = std::min<Uint8>(col.a, 254);
        SDL_SetTextureAlphaMod(t.tex, col.a);
        SDL_SetTextureColorMod(t.tex, col.r, col.g, col.b);
        const Point q = toPixels(*geo_, m.apply({p.x, p.y}));
        // Nor drawn at its texture's very size, which would switch the blitter to a plain copy and back.
        const double w = std::lround(s) == t.src.w ? s + 1 : s;
        // The position is a particle's centre, so half its size is taken off to get the top left.
        copyScaled(t.tex, t.src, q.x - s / 2, q.y - s / 2, w, w);
    }
}

void SdlRenderer::drawCmd(const DrawCmd& c) {
    const Node& n = *c.node;
    const Affine& m = c.transform;
    const Bounds lb = n.localBox();
    const float alpha = c.alpha * alphaScale_;
    switch (n.kind()) {
        case NodeKind::Image: {
            auto& img = static_cast<const Image&>(n);
            // A plain image goes the way of a sprite, as frame 1 of a default cut.
            drawPicture(c, img.file(), SheetCut{}, 1, lb, img.fill);
            break;
        }
        case NodeKind::Sprite: {
            auto& sp = static_cast<const Sprite&>(n);
            const SpriteSheet& sh = sp.sheet();
            const int cols = std::max(1, sh.columns);
            // Rows are rounded up so a part-filled last row counts: 10 frames in 4 columns give 3.
            // The lower limits of 1 avoid a division by zero and an empty grid.
            const SheetCut cut{cols, std::max(1, (sh.frames + cols - 1) / cols), sh.frameWidth,
                               sh.frameHeight};
            // Frames count from 1, and one out of range is held to the nearest valid frame.
            drawPicture(c, sh.image, cut, std::clamp(sp.sheetFrame(), 1, std::max(1, sh.frames)), lb,
                        sp.fill);
            break;
        }
        case NodeKind::Text: drawText(c, lb); break;
        case NodeKind::Rect: {
            auto& rc = static_cast<const Rect&>(n);
            if (rc.strokeWidth > 0 && rc.stroke.a > 0) {
                // The stroke straddles the edge: a width of 4 reaches 2 outside and 2 inside. The
                // larger outline is painted in the stroke colour first and the smaller in the fill
                // colour over it, so the order matters. The radii change by the same half width to
                // keep the arcs concentric.
                const double s = rc.strokeWidth / 2;
                roundedRect(pts_, lb.xMin - s, lb.yMin - s, lb.width() + 2 * s, lb.height() + 2 * s,
                            rc.cornerRadius + s);
                fillPolygon(pts_, m, toSdl(rc.stroke, alpha, c.greyscale));
                roundedRect(pts_, lb.xMin + s, lb.yMin + s, lb.width() - 2 * s, lb.height() - 2 * s,
                            rc.cornerRadius - s);
                fillPolygon(pts_, m, toSdl(rc.fill, alpha, c.greyscale));
            } else if (rc.cornerRadius <= 0 && upright(m)) {
                fillBox(place(m, lb.xMin, lb.yMin, lb.width(), lb.height()),
                        toSdl(rc.fill, alpha, c.greyscale));
            } else {
                roundedRect(pts_, lb.xMin, lb.yMin, lb.width(), lb.height(), rc.cornerRadius);
                fillPolygon(pts_, m, toSdl(rc.fill, alpha, c.greyscale));
            }
            break;
        }
        case NodeKind::Circle: {
            auto& ci = static_cast<const Circle&>(n);
            // circle() builds its outline around the origin, so the transform first moves the
            // origin to the circle's centre in the local box.
            const Affine centred = m * Affine::compose(lb.xMin + ci.radius, lb.yMin + ci.radius, 0, 1, 1);
            if (ci.strokeWidth > 0 && ci.stroke.a > 0) {
                circle(pts_, ci.radius + ci.strokeWidth / 2);
                fillPolygon(pts_, centred, toSdl(ci.stroke, alpha, c.greyscale));
                // The stroke is centred as on a rectangle: radius 10 with stroke 4 paints 12, then
                // 8. A stroke wider than the circle leaves an inner radius of 0, which covers
                // nothing.
                circle(pts_, std::max(0.0, ci.radius - ci.strokeWidth / 2));
                fillPolygon(pts_, centred, toSdl(ci.fill, alpha, c.greyscale));
            } else {
                circle(pts_, ci.radius);
                fillPolygon(pts_, centred, toSdl(ci.fill, alpha, c.greyscale));
            }
            break;
        }
        case NodeKind::Line: {
            auto& ln = static_cast<const Line&>(n);
            const SDL_Color col = toSdl(ln.fill, alpha, c.greyscale);
            const double hw = ln.strokeWidth / 2;
            // Writing the test as i + 1 keeps an empty list from wrapping the unsigned size. Each
            // segment is a quad of its own, with no join between neighbours.
            for (size_t i = 0; i + 1 < ln.points.size(); ++i) {
                Point a = ln.points[i], b = ln.points[i + 1];
                const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
                // Repeated points have no direction, and dividing by their length would give no
                // valid normal.
                if (len <= 0) continue;
                // The normal at half the stroke width: from (0,0) to (10,0) at width 4 it is
                // (0,2), and the quad spans y from -2 to 2.
                const double nx = -dy / len * hw, ny = dx / len * hw;
                pts_.assign(
                    {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
                fillPolygon(pts_, m, col);
            }
            break;
        }
        case NodeKind::Emitter: drawEmitter(c); break;
        default: break;
    }
}

// Keeps a copy of SDL's clip for copyScaled, so clips have to be changed through here. With null
// the old rectangle stays in clip_, and clipped_ says not to use it.
void SdlRenderer::setClip(const SDL_Rect* rc) {
    clipped_ = rc != nullptr;
    if (rc) clip_ = *rc;
    SDL_RenderSetClipRect(r_, rc);
}

// The size belongs to the current target, a texture or the window, so it is read again whenever
// drawing starts.
void SdlRenderer::beginOutput() {
    int w = 0, h = 0;
    if (SDL_Texture* t = SDL_GetRenderTarget(r_)) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    else SDL_GetRendererOutputSize(r_, &w, &h);
    output_ = SDL_Rect{0, 0, w, h};
}

// Called back by the mask painter in the middle of draw, possibly with another geometry and alpha.
// The state is saved and restored so that the outer walk goes on as before; the range excludes
// end.
void SdlRenderer::drawCmds(const DrawList& dl, size_t begin, size_t end, const ScreenGeometry& geo,
                           float alphaScale) {
    const ScreenGeometry* savedGeo = geo_;
    const float savedAlpha = alphaScale_;
    const SDL_Rect savedOutput = output_;
    geo_ = &geo;
    alphaScale_ = alphaScale;
    beginOutput();
    for (size_t k = begin; k < end; ++k) drawCmd(dl.cmds[k]);
    geo_ = savedGeo;
    alphaScale_ = savedAlpha;
    output_ = savedOutput;
}

void SdlRenderer::draw(const DrawList& dl, const ScreenGeometry& geo) {
    geo_ = &geo;
    // Pictures made at the last scale's sizes are stale after a resize.
    if (lastScale_ != 0 && geo.scale != lastScale_) pictures_.dropPrescaled();
    lastScale_ = geo.scale;
    beginOutput();
    size_t i = 0;
    while (i < dl.cmds.size()) {
        // A run of commands under the same clip; masked subtrees are walked contiguously.
        const int clip = dl.cmds[i].clip;
        // Only neighbours are joined, because list order is paint order: clips 0, 0, -1, 0 make
        // three runs.
        size_t end = i + 1;
        while (end < dl.cmds.size() && dl.cmds[end].clip == clip) ++end;
        if (clip < 0) {
            setClip(nullptr);
            for (size_t k = i; k < end; ++k) drawCmd(dl.cmds[k]);
        } else {
            const ClipRect& cr = dl.clips[clip];
            // When there is no mask, or the painter returns false, the run is drawn here under the
            // plain rectangle instead. The first test also keeps a negative index away from the
            // masks.
            if (cr.mask < 0 || !masks_.draw(*this, dl, i, end, cr, dl.masks[cr.mask], geo)) {
                const SDL_Rect rc = pixelBox(geo, Bounds{cr.xMin, cr.yMin, cr.xMax, cr.yMax});
                setClip(&rc);
                for (size_t k = i; k < end; ++k) drawCmd(dl.cmds[k]);
            }
        }
        i = end;
    }
    // Leaves the renderer unclipped for whatever is drawn next.
    setClip(nullptr);
}

// Ends the frame for the caches exactly once, after drawing. draw leaves their frame count alone,
// so it can run several times within a frame.
void SdlRenderer::render(const DrawList& dl, const ScreenGeometry& geo, SDL_Color clear) {
    SDL_SetRenderDrawColor(r_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(r_);
    draw(dl, geo);
    pictures_.endFrame();
    texts_.endFrame();
    masks_.endFrame();
}

}  // namespace wok::sdl
