#include "platform/sdl/display/SdlRenderer.h"

#include <cmath>

#include <SDL_image.h>

#include "platform/particle/Emitter.h"
#include "platform/sprite/SpriteSheet.h"

namespace wok::sdl {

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
    fonts_[key] = f;
    return f;
}

namespace {

int pixelSize(const TextStyle& st, double scale) { return std::max(1, int(std::lround(st.size * scale))); }

SDL_Surface* renderText(TTF_Font* f, const std::string& s, const TextStyle& st, double scale) {
    if (!f || s.empty()) return nullptr;
    const int align = st.align == TextAlign::Left ? TTF_WRAPPED_ALIGN_LEFT
                      : st.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER;
    TTF_SetFontWrappedAlign(f, align);
    const Uint32 wrap = st.boxWidth > 0 ? Uint32(std::lround(st.boxWidth * scale)) : 0;
    return TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
}

Uint8 luma(const SDL_Color& c) { return Uint8(std::lround(0.299 * c.r + 0.587 * c.g + 0.114 * c.b)); }

SDL_Color toSdl(const Color& c, float alpha, bool grey) {
    SDL_Color s{Uint8(std::clamp(c.r, 0.f, 1.f) * 255), Uint8(std::clamp(c.g, 0.f, 1.f) * 255),
                Uint8(std::clamp(c.b, 0.f, 1.f) * 255), Uint8(std::clamp(c.a * alpha, 0.f, 1.f) * 255)};
    if (grey) s.r = s.g = s.b = luma(s);
    return s;
}

}  // namespace

Point SdlTextMeasurer::measure(const std::string& text, const TextStyle& style) const {
    const double scale = std::max(geo_.scale, 0.01);
    TTF_Font* f = fonts_.get(style.font, pixelSize(style, scale));
    if (!f) return ApproxTextMeasurer().measure(text, style);
    if (text.empty()) return {style.boxWidth, double(TTF_FontHeight(f)) / scale};
    SDL_Surface* s = renderText(f, text, style, scale);
    if (!s) return ApproxTextMeasurer().measure(text, style);
    Point p{s->w / scale, s->h / scale};
    SDL_FreeSurface(s);
    if (style.boxWidth > 0) p.x = style.boxWidth;
    return p;
}

SdlRenderer::SdlRenderer(SDL_Renderer* r, const Assets& assets, FontCache& fonts) : r_(r), assets_(assets), fonts_(fonts) {}

SdlRenderer::~SdlRenderer() { clearCaches(); }

void SdlRenderer::clearCaches() {
    for (auto& [k, s] : masks_) if (s) SDL_FreeSurface(s);
    masks_.clear();
    if (maskTarget_) SDL_DestroyTexture(maskTarget_);
    if (maskStream_) SDL_DestroyTexture(maskStream_);
    maskTarget_ = maskStream_ = nullptr;
    maskW_ = maskH_ = 0;
    for (auto& [k, t] : textures_) if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [k, t] : texts_) if (t.tex.tex) SDL_DestroyTexture(t.tex.tex);
    textures_.clear();
    texts_.clear();
}

SdlRenderer::Tex SdlRenderer::texture(const std::string& file, bool grey) {
    if (file.empty()) return {};  // a sprite without a sheet yet: nothing to draw, nothing wrong
    const bool hd = geo_ && geo_->useHd() && assets_.hasHd(file);
    const std::string key = (grey ? "g:" : "c:") + (hd ? Assets::hdName(file) : file);
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    Tex t;
    SDL_Surface* s = IMG_Load(assets_.path(hd ? Assets::hdName(file) : file).c_str());
    if (!s) {
        SDL_Log("picture %s: %s", file.c_str(), IMG_GetError());
    } else {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (rgba && grey) {
            SDL_LockSurface(rgba);
            for (int y = 0; y < rgba->h; ++y) {
                auto* row = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
                for (int x = 0; x < rgba->w; ++x) {
                    Uint8* p = row + x * 4;
                    const Uint8 l = luma(SDL_Color{p[0], p[1], p[2], p[3]});
                    p[0] = p[1] = p[2] = l;
                }
            }
            SDL_UnlockSurface(rgba);
        }
        if (rgba) {
            t.tex = SDL_CreateTextureFromSurface(r_, rgba);
            t.w = rgba->w; t.h = rgba->h;
            SDL_FreeSurface(rgba);
            if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        }
    }
    textures_[key] = t;
    return t;
}

SdlRenderer::Tex SdlRenderer::text(const std::string& s, const TextStyle& st, double scale) {
    const std::string key = st.font + "|" + std::to_string(pixelSize(st, scale)) + "|" + std::to_string(st.boxWidth) + "|" +
                            std::to_string(int(st.align)) + "|" + s;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.used = frame_;
        return it->second.tex;
    }
    Tex t;
    if (SDL_Surface* surf = renderText(fonts_.get(st.font, pixelSize(st, scale)), s, st, scale)) {
        t.tex = SDL_CreateTextureFromSurface(r_, surf);
        t.w = surf->w; t.h = surf->h;
        SDL_FreeSurface(surf);
        if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    }
    texts_[key] = {t, frame_};
    return t;
}

Point SdlRenderer::toPixels(Point p) const { return {p.x * geo_->scale + geo_->offsetX, p.y * geo_->scale + geo_->offsetY}; }

void SdlRenderer::fillPolygon(const std::vector<Point>& pts, const Affine& m, SDL_Color c) {
    if (pts.size() < 3 || c.a == 0) return;
    verts_.clear();
    idx_.clear();
    for (auto& p : pts) {
        Point q = toPixels(m.apply(p));
        verts_.push_back(SDL_Vertex{SDL_FPoint{float(q.x), float(q.y)}, c, SDL_FPoint{0, 0}});
    }
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        idx_.push_back(0); idx_.push_back(int(i)); idx_.push_back(int(i + 1));
    }
    SDL_RenderGeometry(r_, nullptr, verts_.data(), int(verts_.size()), idx_.data(), int(idx_.size()));
}

namespace {

std::vector<Point> roundedRect(double x, double y, double w, double h, double r) {
    std::vector<Point> pts;
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    if (r <= 0) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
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
    return pts;
}

std::vector<Point> circlePts(double r) {
    const int seg = std::clamp(int(r * 1.5), 16, 64);
    std::vector<Point> pts;
    for (int i = 0; i < seg; ++i) {
        const double a = 2 * M_PI * i / seg;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

}  // namespace

void SdlRenderer::drawCmd(const DrawCmd& c) {
    const Node& n = *c.node;
    const Affine& m = c.transform;
    const Bounds lb = n.localBox();
    auto blit = [&](const Tex& t, const SDL_Rect* src, double bx, double by, double bw, double bh, SDL_Color mod) {
        if (!t.tex || mod.a == 0) return;
        // Decompose the transform (no skew) into scale, rotation and mirroring.
        const double sx = std::hypot(m.a, m.b);
        const double det = m.a * m.d - m.b * m.c;
        const double sy = sx > 0 ? det / sx : 0;
        const double angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
        const Point centre = toPixels(m.apply({bx + bw / 2, by + bh / 2}));
        const double W = bw * sx * geo_->scale, H = bh * std::abs(sy) * geo_->scale;
        SDL_FRect dst{float(centre.x - W / 2), float(centre.y - H / 2), float(W), float(H)};
        SDL_SetTextureAlphaMod(t.tex, mod.a);
        SDL_SetTextureColorMod(t.tex, mod.r, mod.g, mod.b);
        const SDL_RendererFlip flip = sy < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        if (angle == 0 && flip == SDL_FLIP_NONE) SDL_RenderCopyF(r_, t.tex, src, &dst);
        else SDL_RenderCopyExF(r_, t.tex, src, &dst, angle, nullptr, flip);
    };
    switch (n.kind()) {
        case NodeKind::Image: {
            auto& img = static_cast<const Image&>(n);
            Tex t = texture(img.file(), c.greyscale);
            SDL_Color mod = toSdl(img.fill, c.alpha, c.greyscale);
            blit(t, nullptr, lb.xMin, lb.yMin, lb.width(), lb.height(), mod);
            break;
        }
        case NodeKind::Sprite: {
            auto& sp = static_cast<const Sprite&>(n);
            Tex t = texture(sp.sheet().image, c.greyscale);
            if (!t.tex) break;
            double fx, fy, fw, fh;
            sp.sheet().frameRect(sp.sheetFrame(), fx, fy, fw, fh);
            auto logical = assets_.imageSize(sp.sheet().image);
            const double k = logical && logical->x > 0 ? t.w / logical->x : 1.0;
            SDL_Rect src{int(std::lround(fx * k)), int(std::lround(fy * k)), int(std::lround(fw * k)), int(std::lround(fh * k))};
            blit(t, &src, lb.xMin, lb.yMin, lb.width(), lb.height(), toSdl(sp.fill, c.alpha, c.greyscale));
            break;
        }
        case NodeKind::Text: {
            auto& tx = static_cast<const Text&>(n);
            Tex t = text(tx.text(), tx.style(), geo_->scale);
            if (!t.tex) break;
            // The texture's own size decides the drawn size; align it inside the box.
            const double tw = t.w / geo_->scale, th = t.h / geo_->scale;
            double bx = lb.xMin;
            if (tx.style().boxWidth > 0) {
                if (tx.style().align == TextAlign::Center) bx = lb.xMin + (lb.width() - tw) / 2;
                else if (tx.style().align == TextAlign::Right) bx = lb.xMax - tw;
            }
            blit(t, nullptr, bx, lb.yMin, tw, th, toSdl(tx.fill, c.alpha, c.greyscale));
            break;
        }
        case NodeKind::Rect: {
            auto& rc = static_cast<const Rect&>(n);
            if (rc.strokeWidth > 0 && rc.stroke.a > 0) {
                const double s = rc.strokeWidth / 2;
                fillPolygon(roundedRect(lb.xMin - s, lb.yMin - s, lb.width() + 2 * s, lb.height() + 2 * s, rc.cornerRadius + s), m,
                            toSdl(rc.stroke, c.alpha, c.greyscale));
                fillPolygon(roundedRect(lb.xMin + s, lb.yMin + s, lb.width() - 2 * s, lb.height() - 2 * s, rc.cornerRadius - s), m,
                            toSdl(rc.fill, c.alpha, c.greyscale));
            } else {
                fillPolygon(roundedRect(lb.xMin, lb.yMin, lb.width(), lb.height(), rc.cornerRadius), m, toSdl(rc.fill, c.alpha, c.greyscale));
            }
            break;
        }
        case NodeKind::Circle: {
            auto& ci = static_cast<const Circle&>(n);
            const Affine centred = m * Affine::compose(lb.xMin + ci.radius, lb.yMin + ci.radius, 0, 1, 1);
            if (ci.strokeWidth > 0 && ci.stroke.a > 0) {
                fillPolygon(circlePts(ci.radius + ci.strokeWidth / 2), centred, toSdl(ci.stroke, c.alpha, c.greyscale));
                fillPolygon(circlePts(std::max(0.0, ci.radius - ci.strokeWidth / 2)), centred, toSdl(ci.fill, c.alpha, c.greyscale));
            } else {
                fillPolygon(circlePts(ci.radius), centred, toSdl(ci.fill, c.alpha, c.greyscale));
            }
            break;
        }
        case NodeKind::Line: {
            auto& ln = static_cast<const Line&>(n);
            const SDL_Color col = toSdl(ln.fill, c.alpha, c.greyscale);
            const double hw = ln.strokeWidth / 2;
            for (size_t i = 0; i + 1 < ln.points.size(); ++i) {
                Point a = ln.points[i], b = ln.points[i + 1];
                const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
                if (len <= 0) continue;
                const double nx = -dy / len * hw, ny = dx / len * hw;
                fillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, m, col);
            }
            break;
        }
        case NodeKind::Emitter: {
            auto& em = static_cast<const Emitter&>(n);
            if (em.particles().empty()) break;
            Tex t = texture(em.config().texture, c.greyscale);
            if (!t.tex) break;
            // Particles are unrotated squares of their size, scaled with the emitter.
            const double k = std::hypot(m.a, m.b) * geo_->scale;
            if (em.config().additive) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_ADD);
            for (const Particle& p : em.particles()) {
                const SDL_Color col = toSdl(p.color(), c.alpha, c.greyscale);
                if (col.a == 0) continue;
                const Point q = toPixels(m.apply({p.x, p.y}));
                const double s = p.size() * k;
                if (s <= 0) continue;
                SDL_FRect dst{float(q.x - s / 2), float(q.y - s / 2), float(s), float(s)};
                SDL_SetTextureAlphaMod(t.tex, col.a);
                SDL_SetTextureColorMod(t.tex, col.r, col.g, col.b);
                SDL_RenderCopyF(r_, t.tex, nullptr, &dst);
            }
            if (em.config().additive) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
            break;
        }
        default: break;
    }
}

SDL_Rect SdlRenderer::pixelRect(const ClipRect& cr) const {
    Point a = toPixels({cr.xMin, cr.yMin}), b = toPixels({cr.xMax, cr.yMax});
    const int x = int(std::floor(a.x)), y = int(std::floor(a.y));
    return SDL_Rect{x, y, int(std::ceil(b.x)) - x, int(std::ceil(b.y)) - y};
}

void SdlRenderer::draw(const DrawList& dl, const ScreenGeometry& geo) {
    geo_ = &geo;
    size_t i = 0;
    while (i < dl.cmds.size()) {
        // A run of commands under the same clip; masked subtrees are walked contiguously.
        const int clip = dl.cmds[i].clip;
        size_t end = i + 1;
        while (end < dl.cmds.size() && dl.cmds[end].clip == clip) ++end;
        if (clip < 0) {
            SDL_RenderSetClipRect(r_, nullptr);
            for (size_t k = i; k < end; ++k) drawCmd(dl.cmds[k]);
        } else {
            const ClipRect& cr = dl.clips[clip];
            const SDL_Rect rc = pixelRect(cr);
            if (cr.mask < 0 || !drawMasked(dl, i, end, rc, dl.masks[cr.mask])) {
                SDL_RenderSetClipRect(r_, &rc);
                for (size_t k = i; k < end; ++k) drawCmd(dl.cmds[k]);
            }
        }
        i = end;
    }
    SDL_RenderSetClipRect(r_, nullptr);
}

SDL_Surface* SdlRenderer::maskSurface(const std::string& file) {
    const bool hd = geo_ && geo_->useHd() && assets_.hasHd(file);
    const std::string name = hd ? Assets::hdName(file) : file;
    auto it = masks_.find(name);
    if (it != masks_.end()) return it->second;
    SDL_Surface* rgba = nullptr;
    if (SDL_Surface* s = IMG_Load(assets_.path(name).c_str())) {
        rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
    } else {
        SDL_Log("mask %s: %s", file.c_str(), IMG_GetError());
    }
    masks_[name] = rgba;
    return rgba;
}

bool SdlRenderer::drawMasked(const DrawList& dl, size_t begin, size_t end, SDL_Rect rc, const MaskDraw& md) {
    // Keep the work inside the output: off-screen parts need no pixels.
    int outW = 0, outH = 0;
    if (SDL_Texture* t = SDL_GetRenderTarget(r_)) SDL_QueryTexture(t, nullptr, nullptr, &outW, &outH);
    else SDL_GetRendererOutputSize(r_, &outW, &outH);
    SDL_Rect out{0, 0, outW, outH}, area;
    if (!SDL_IntersectRect(&rc, &out, &area)) return true;
    SDL_Surface* mask = maskSurface(md.image);
    if (!mask) return false;  // drawn clipped to the box instead

    // 1. Draw the run into a transparent target the size of the area.
    if (!maskTarget_ || maskW_ < area.w || maskH_ < area.h) {
        if (maskTarget_) SDL_DestroyTexture(maskTarget_);
        if (maskStream_) SDL_DestroyTexture(maskStream_);
        maskW_ = std::max(maskW_, area.w);
        maskH_ = std::max(maskH_, area.h);
        maskTarget_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, maskW_, maskH_);
        maskStream_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, maskW_, maskH_);
        if (!maskTarget_ || !maskStream_) return false;
        SDL_SetTextureBlendMode(maskStream_, SDL_BLENDMODE_BLEND);
    }
    SDL_Texture* previous = SDL_GetRenderTarget(r_);
    if (SDL_SetRenderTarget(r_, maskTarget_) != 0) return false;
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderClear(r_);
    const ScreenGeometry* saved = geo_;
    ScreenGeometry shifted = *saved;
    shifted.offsetX -= area.x;
    shifted.offsetY -= area.y;
    geo_ = &shifted;
    const SDL_Rect local{0, 0, area.w, area.h};
    SDL_RenderSetClipRect(r_, &local);
    for (size_t k = begin; k < end; ++k) drawCmd(dl.cmds[k]);
    SDL_RenderSetClipRect(r_, nullptr);
    geo_ = saved;
    maskPixels_.resize(size_t(area.w) * area.h * 4);
    const bool read = SDL_RenderReadPixels(r_, &local, SDL_PIXELFORMAT_RGBA32, maskPixels_.data(), area.w * 4) == 0;
    SDL_SetRenderTarget(r_, previous);
    if (!read) return false;

    // 2. Multiply by the mask picture's alpha at each pixel's place in the masked node's space.
    //    Blending into a transparent target leaves colours premultiplied: undo that here.
    SDL_LockSurface(mask);
    const auto* mp = static_cast<const Uint8*>(mask->pixels);
    for (int y = 0; y < area.h; ++y) {
        for (int x = 0; x < area.w; ++x) {
            Uint8* p = &maskPixels_[(size_t(y) * area.w + x) * 4];
            if (p[3] == 0) continue;
            const Point content = geo_->toContent(area.x + x + 0.5, area.y + y + 0.5);
            const Point l = md.contentToLocal.apply(content);
            const double u = (l.x - md.x0) / md.w, v = (l.y - md.y0) / md.h;
            Uint8 ma = 0;
            if (u >= 0 && u < 1 && v >= 0 && v < 1) {
                const int mx = std::min(mask->w - 1, int(u * mask->w)), my = std::min(mask->h - 1, int(v * mask->h));
                ma = mp[my * mask->pitch + mx * 4 + 3];
            }
            const unsigned a = p[3];
            for (int ch = 0; ch < 3; ++ch) p[ch] = Uint8(std::min(255u, (p[ch] * 255u + a / 2) / a));
            p[3] = Uint8((a * ma + 127) / 255);
        }
    }
    SDL_UnlockSurface(mask);

    // 3. Composite.
    const SDL_Rect src{0, 0, area.w, area.h};
    SDL_UpdateTexture(maskStream_, &src, maskPixels_.data(), area.w * 4);
    SDL_RenderCopy(r_, maskStream_, &src, &area);
    return true;
}

void SdlRenderer::render(const DrawList& dl, const ScreenGeometry& geo, SDL_Color clear) {
    SDL_SetRenderDrawColor(r_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(r_);
    draw(dl, geo);
    // Texts that change every frame (a stopwatch) would otherwise pile up textures for good.
    if (++frame_ % kTextEvictFrames == 0) {
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (frame_ - it->second.used > kTextEvictFrames) {
                if (it->second.tex.tex) SDL_DestroyTexture(it->second.tex.tex);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace wok::sdl
