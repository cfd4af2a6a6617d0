/*
 * Turns picture files into SDL textures on demand and answers each request with a texture and the
 * rectangle of it to copy. picture() tries a texture already made at the asked size, then makes
 * one through makeVariant(), then falls back to a slightly different size or the full source, both
 * drawn scaled. Each texture adds its bytes to bytes_ when made and takes them off when freed, and
 * the budget is held against that sum. Textures are stamped with frame_ and scene_ as they are
 * handed out, and eviction, streaks and expiry read those stamps, so endFrame() has to run once
 * after each frame's drawing.
 */
#include "platform/sdl/display/PictureCache.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace wok::sdl {

namespace {

// A size seen on this many frames in a row is steady; once two textures of the
// picture were made lately, it must hold longer (a slow zoom makes no stream of them).
constexpr int kSteadyFrames = 3, kSteadyAfterChurn = 30;
// Textures made closer together than this count as one run in recentlyMade, and the longer wait
// ends this long after the last one.
constexpr uint64_t kChurnFrames = 120;
// Source textures for scaled drawing go once unused for this long.
constexpr uint64_t kSourceFrames = 120;

// Four bytes a pixel, with negative sides counted as zero. The sides are widened before
// multiplying, so a large sheet does not overflow an int.
size_t bytesOf(int w, int h) { return size_t(std::max(0, w)) * size_t(std::max(0, h)) * 4; }

// Every pixel opaque: the picture may be copied over what is under it.
bool opaqueSurface(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (!f->Amask) return true;
    // The scan below reads whole 32-bit pixels. Any other format with alpha is reported as not
    // opaque, as is a surface that cannot be locked: that costs a blend but never hides the
    // background.
    if (f->BytesPerPixel != 4) return false;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; opaque && y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

// The part of a cell with any alpha: what a copy of it must cover.
SDL_Rect visiblePart(const uint32_t* px, int w, int h) {
    // The box starts inside out, so the first visible pixel sets all four sides, and x1 still at
    // -1 afterwards means an empty cell. Pixels at (1, 2) and (2, 3) give {1, 2, 2, 2}.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px + size_t(y) * w;
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = y;
            }
    }
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* r, const Assets& assets) : r_(r), assets_(assets) {
#ifdef __GLIBC__
    // Pictures come and go in blocks of megabytes: each goes back to the system when freed,
    // instead of the allocator raising its threshold and keeping the next ones in its heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    SDL_RendererInfo info{};
    if (r_ && SDL_GetRendererInfo(r_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // The smaller side serves as the limit for both. It stays 0 when the renderer gives no
        // answer, which picture() takes as no limit.
        maxTex_ = std::min(info.max_texture_width, info.max_texture_height);
    }
}

PictureCache::~PictureCache() { clear(); }

// Entries go too, and with them the failed marks, so an unreadable file is tried again afterwards.
// The frame counter, scene numbers and totals carry on.
void PictureCache::clear() {
    for (auto& [name, e] : entries_)
        for (LookTextures& l : e->looks) {
            for (Variant& v : l.variants) freeVariant(v);
            l.variants.clear();
            freeSource(l);
        }
    entries_.clear();
    bytes_ = 0;
}

// Finds or creates the record of a file. A string is built only for a new name, and the returned
// reference stays good until clear(), as nothing else removes entries.
PictureCache::Entry& PictureCache::entry(std::string_view file) {
    auto it = entries_.find(file);
    if (it == entries_.end()) it = entries_.emplace(std::string(file), std::make_unique<Entry>()).first;
    return *it->second;
}

// Leaves the emptied Variant in its vector with a null texture, and callers erase it afterwards.
// Zeroing the bytes keeps a second call from subtracting them twice.
void PictureCache::freeVariant(Variant& v) {
    if (v.tex) SDL_DestroyTexture(v.tex);
    v.tex = nullptr;
    bytes_ -= v.bytes;
    v.bytes = 0;
}

// Only the texture goes. The null pointer makes the next scaled draw decode the file again, while
// unitPx stays valid because makeSource() decodes the same file each time.
void PictureCache::freeSource(LookTextures& l) {
    if (l.source) SDL_DestroyTexture(l.source);
    l.source = nullptr;
    bytes_ -= l.sourceBytes;
    l.sourceBytes = 0;
}

// Pixels of the decoded picture per logical unit: a picture 100 units wide decoded at 200 pixels
// gives 2. Without a usable logical size, units are taken as pixels.
double PictureCache::unitPixels(std::string_view file, int pixelW) const {
    const auto logical = assets_.imageSize(std::string(file));
    return logical && logical->x > 0 ? double(pixelW) / logical->x : 1.0;
}

// The caller owns the returned surface and must free it. Only a failed load sets `failed`, which
// stops later requests for this look; pixelW is written only on success.
SDL_Surface* PictureCache::decode(std::string_view file, LookTextures& l, int& pixelW, bool hd) {
    const std::string plain(file);
    const std::string name = hd && assets_.hasHd(plain) ? Assets::hdName(plain) : plain;
    SDL_Surface* s = IMG_Load(assets_.path(name).c_str());
    if (!s) {
        SDL_Log("picture %s: %s", plain.c_str(), IMG_GetError());
        l.failed = true;
        return nullptr;
    }
    ++decodes_;
    // The row reader in Resample.cpp takes only 3- or 4-byte pixels without a palette, so
    // everything else is converted here. Other surfaces go on as they were loaded.
    if (s->format->palette || s->format->BytesPerPixel < 3) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = c;
    }
    if (s) pixelW = s->w;
    return s;
}

// Expects the cut, cell size and flips already set in `v`, and fills in texture, parts, opacity
// and byte count. On false nothing has been added to bytes_, so the caller can simply drop `v`.
bool PictureCache::makeVariant(std::string_view file, LookTextures& l, Look look, Variant& v) {
    // The plain picture when it has the pixels for the drawn size (it reads four times faster), else the
    // "@2x" one.
    const auto logical = assets_.imageSize(std::string(file));
    // The size of one cell in units, or 0 when unknown, which then asks for the "@2x" file. The
    // half pixel allows for rounding: a frame 99.6 units wide drawn at 100 pixels still uses the
    // plain picture, at 150 it does not.
    const double unitW = v.cut.frameW > 0 ? v.cut.frameW : logical ? logical->x : 0;
    const double unitH = v.cut.frameW > 0 ? v.cut.frameH : logical ? logical->y : 0;
    const bool plainEnough = unitW > 0 && v.cellW <= unitW + 0.5 && v.cellH <= unitH + 0.5;
    int pixelW = 0;
    SDL_Surface* s = decode(file, l, pixelW, !plainEnough);
    if (!s) return false;
    // Known only after decoding, since it depends on which of the two files was read. With k = 2,
    // a frame of 50 units is a grid cell of 100 source pixels.
    const double k = unitPixels(file, pixelW);
    CellGrid grid{v.cut.columns, v.cut.rows, double(s->w), double(s->h)};
    if (v.cut.frameW > 0) grid = {v.cut.columns, v.cut.rows, v.cut.frameW * k, v.cut.frameH * k};
    // An opaque picture keeps no alpha: copied into a window of the same format it is a plain copy.
    v.opaque = look != Look::Shape && opaqueSurface(s);
    // Each cell's visible part, packed in rows: sheets are mostly air around what they show.
    struct Piece {
        SDL_Rect part{};  // in the cell
        std::vector<uint32_t> px;
    };
    // One piece per frame, in the row-by-row order cellOf() indexes. Cells the sheet does not
    // reach are never delivered and keep an empty piece, so later frames do not shift.
    std::vector<Piece> pieces(size_t(v.cut.columns) * size_t(v.cut.rows));
    const bool read = resampleCells(
        s, grid, v.cellW, v.cellH, look, v.flipX, v.flipY, [&](int c, int r, const uint32_t* px) {
            // The pixels must be copied out here, because the resampler reuses its one cell buffer
            // for the next cell.
            Piece& p = pieces[size_t(r) * v.cut.columns + c];
            p.part = v.opaque ? SDL_Rect{0, 0, v.cellW, v.cellH} : visiblePart(px, v.cellW, v.cellH);
            p.px.resize(size_t(p.part.w) * p.part.h);
            for (int y = 0; y < p.part.h; ++y)
                std::copy_n(px + size_t(p.part.y + y) * v.cellW + p.part.x, p.part.w,
                            p.px.data() + size_t(y) * p.part.w);
        });
    SDL_FreeSurface(s);
    if (!read) return false;
    // The width of the unpacked sheet. No part is wider than a cell, so each row takes at least
    // `columns` parts and there are at most `rows` rows. The packed texture is therefore never
    // larger than the size picture() checked and made room for.
    const int tw = std::max(1, v.cut.columns * v.cellW);
    int x = 0, y = 0, rowH = 0;
    v.parts.clear();
    for (const Piece& p : pieces) {
        // With four columns of 50 pixels, tw is 200: five parts of 40 fill a row exactly, and a
        // sixth would reach 240 and starts the next row.
        if (x + p.part.w > tw) {
            x = 0;
            y += rowH;
            rowH = 0;
        }
        v.parts.push_back({SDL_Rect{x, y, p.part.w, p.part.h}, SDL_Point{p.part.x, p.part.y}});
        x += p.part.w;
        rowH = std::max(rowH, p.part.h);
    }
    // A sheet with nothing visible still needs a texture of at least one pixel, as SDL refuses a
    // size of zero.
    const int th = std::max(1, y + rowH);
    std::vector<uint32_t> packed;
    // Here `pitch` counts pixels, not bytes, hence the division by 4 for a locked texture. Gaps
    // around the parts are not written, and no part's rectangle covers them.
    const auto fill = [&](uint32_t* out, int pitch) {
        for (size_t i = 0; i < pieces.size(); ++i)
            for (int r = 0; r < pieces[i].part.h; ++r)
                std::copy_n(pieces[i].px.data() + size_t(r) * pieces[i].part.w, pieces[i].part.w,
                            out + size_t(v.parts[i].rect.y + r) * pitch + v.parts[i].rect.x);
    };
    // Both formats are 32 bits with the colours in the same places, so one fill serves either; the
    // opaque one just ignores the top byte.
    const Uint32 format = v.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* t = nullptr;
    if (software_) {
        // A software texture is a surface: fill it in place.
        t = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_STREAMING, tw, th);
        void* px = nullptr;
        int pitch = 0;
        if (t && SDL_LockTexture(t, nullptr, &px, &pitch) == 0) {
            fill(static_cast<uint32_t*>(px), pitch / 4);
            SDL_UnlockTexture(t);
        }
    } else {
        packed.assign(size_t(tw) * size_t(th), 0u);
        fill(packed.data(), tw);
        t = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_STATIC, tw, th);
        // A texture that could not be filled is dropped, so picture() falls back to drawing scaled
        // instead of showing blank pixels.
        if (t && SDL_UpdateTexture(t, nullptr, packed.data(), tw * 4) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
    }
    if (!t) return false;
    SDL_SetTextureBlendMode(t, v.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    v.tex = t;
    v.bytes = bytesOf(tw, th);
    bytes_ += v.bytes;
    ++prescaled_;
    return true;
}

// Makes the full-size texture for one look, from the "@2x" file where there is one. Size, blend
// mode and byte count are kept in `l`; the caller stamps the frame and scene.
bool PictureCache::makeSource(std::string_view file, LookTextures& l, Look look, SDL_BlendMode mode) {
    int pixelW = 0;
    SDL_Surface* s = decode(file, l, pixelW, true);
    if (!s) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return false;
    if (look != Look::Colour) {
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + size_t(y) * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                const uint32_t p = row[x], a = p & 0xFF000000u;
                if (look == Look::Shape) {
                    // Shape keeps the alpha and turns every colour white, as pack() does for
                    // resampled cells.
                    row[x] = a | 0xFFFFFFu;
                } else {
                    // The same weights as in pack(), so a grey picture keeps its tone when it
                    // changes between source and prescaled texture. Pure red gives 0.299 * 255 =
                    // 76.2, so 76 in all three channels.
                    const uint32_t l8 = uint32_t(std::lround(0.299 * ((p >> 16) & 255) +
                                                             0.587 * ((p >> 8) & 255) + 0.114 * (p & 255)));
                    row[x] = a | l8 << 16 | l8 << 8 | l8;
                }
            }
        }
        SDL_UnlockSurface(argb);
    }
    l.source = SDL_CreateTextureFromSurface(r_, argb);
    l.srcW = argb->w;
    l.srcH = argb->h;
    SDL_FreeSurface(argb);
    if (!l.source) return false;
    SDL_SetTextureBlendMode(l.source, mode);
    l.sourceBytes = bytesOf(l.srcW, l.srcH);
    bytes_ += l.sourceBytes;
    return true;
}

// Counts for how many frames in a row this look was asked for at about this size. Four sizes are
// followed at once, so a picture drawn at several sizes in one frame keeps a streak for each.
bool PictureCache::steadyAt(LookTextures& l, double w, double h) {
    Seen* s = nullptr;
    for (Seen& c : l.seen)
        if (std::abs(c.w - w) < 1 && std::abs(c.h - h) < 1) s = &c;
    if (!s) {
        // The size seen longest ago gives up its slot. Unused slots have frame 0 and frame_ starts
        // at 1, so they are taken first.
        s = &*std::min_element(l.seen.begin(), l.seen.end(),
                               [](const Seen& a, const Seen& b) { return a.frame < b.frame; });
        *s = Seen{w, h, frame_, 1};
    } else if (s->frame + 1 == frame_) {
        // Frames 10, 11 and 12 give streaks 1, 2 and 3. A repeat within one frame changes nothing,
        // so many copies of a sprite count once, and a skipped frame starts over at 1.
        s->frame = frame_;
        ++s->streak;
    } else if (s->frame != frame_) {
        *s = Seen{w, h, frame_, 1};
    }
    // A slot keeps its first size, so a zoom of 0.3 pixels a frame still matches on the third
    // frame and passes the short wait. After two such textures the wait of 30 stops it, as the
    // drift leaves the slot after four frames.
    const bool churn = l.recentlyMade >= 2 && frame_ - l.madeAt < kChurnFrames;
    return s->streak >= (churn ? kSteadyAfterChurn : kSteadyFrames);
}

// `frame` counts from 1, and lower values mean the first cell. A null texture in the result means
// there is nothing to draw.
PictureTex PictureCache::picture(std::string_view file, Look look, const SheetCut& cut, int frame,
                                 double cellW, double cellH, bool flipX, bool flipY, bool steady) {
    if (file.empty()) return {};  // a sprite without a sheet yet: nothing to draw, nothing wrong
    LookTextures& l = entry(file).looks[size_t(look)];
    if (l.failed) return {};
    const int W = int(std::lround(cellW)), H = int(std::lround(cellH));
    if (W < 1 || H < 1) return {};
    const int f = std::max(0, frame - 1);
    // Used only when cutting from the source below: frame 6 of a sheet with 4 columns is column 1,
    // row 1.
    const int col = f % std::max(1, cut.columns), row = f / std::max(1, cut.columns);
    for (Variant& v : l.variants) {
        if (v.cut == cut && v.flipX == flipX && v.flipY == flipY && std::abs(v.cellW - cellW) < 1 &&
            std::abs(v.cellH - cellH) < 1) {
            // The frame stamp keeps the texture from eviction during this frame and the next, the
            // scene stamp through the next change of scene.
            v.drawn = frame_;
            v.scene = scene_;
            return cellOf(v, frame);
        }
    }
    const bool fits = maxTex_ <= 0 || (cut.columns * W <= maxTex_ && cut.rows * H <= maxTex_);
    // The first size is made at once, without waiting for a streak; further ones must prove
    // steady. A sheet too large for one texture stays on the scaled path.
    if (steady && fits && (l.variants.empty() || steadyAt(l, cellW, cellH))) {
        Variant v{cut, W, H, flipX, flipY};
        // This may erase from l.variants, so no pointer or reference into that vector may be held
        // across it. The new variant stays local until it is complete.
        makeRoom(bytesOf(cut.columns * W, cut.rows * H));
        if (makeVariant(file, l, look, v)) {
            // Textures made at frames 10, 50 and 200 count 1, 2 and then 1 again, as the last gap
            // is over the limit. madeAt of 0 means none was made yet.
            l.recentlyMade = l.madeAt > 0 && frame_ - l.madeAt < kChurnFrames ? l.recentlyMade + 1 : 1;
            l.madeAt = frame_;
            v.drawn = frame_;
            v.scene = scene_;
            l.variants.push_back(std::move(v));
            return cellOf(l.variants.back(), frame);
        }
        // An unreadable file would fail as a source too. After any other failure the scaled path
        // is still tried.
        if (l.failed) return {};
    }
    // A size on its way somewhere (a tween): scaled from the largest texture made at a size, mirrored
    // alike and about as large, so a picture that grows or shrinks a little reads no source.
    Variant* near = nullptr;
    // At 0.9 a texture is enlarged by a ninth at most: one 200 pixels wide serves a request for
    // 220 but not for 230.
    for (Variant& v : l.variants)
        if (v.cut == cut && v.flipX == flipX && v.flipY == flipY && v.cellW >= 0.9 * cellW &&
            v.cellH >= 0.9 * cellH && (!near || v.cellW > near->cellW))
            near = &v;
    if (near) {
        near->drawn = frame_;
        near->scene = scene_;
        PictureTex t = cellOf(*near, frame);
        // The caller has to scale this one, but must not flip it again when it was made mirrored.
        t.exact = false;
        t.mirrored = flipX || flipY;
        return t;
    }
    if (!l.source) {
        makeRoom(sourceBytes(file));
        if (!makeSource(file, l, look)) return {};
    }
    l.sourceDrawn = frame_;
    l.sourceScene = scene_;
    if (cut.frameW <= 0) return {l.source, SDL_Rect{0, 0, l.srcW, l.srcH}, false};
    // Worked out once and kept, because it stays the same each time the source is made again. With
    // k = 2, column 1, row 1 of 50 x 40 unit frames is {100, 80, 100, 80}.
    if (l.unitPx <= 0) l.unitPx = unitPixels(file, l.srcW);
    const double k = l.unitPx;
    return {l.source,
            SDL_Rect{int(std::lround(col * cut.frameW * k)), int(std::lround(row * cut.frameH * k)),
                     int(std::lround(cut.frameW * k)), int(std::lround(cut.frameH * k))},
            false};
}

// Looks up the packed part for a frame. A frame past the last gives an empty result; a cell
// without visible pixels gives a source rectangle of no size.
PictureTex PictureCache::cellOf(const Variant& v, int frame) const {
    const size_t i = size_t(std::max(0, frame - 1));
    if (i >= v.parts.size()) return {};
    const Variant::Part& p = v.parts[i];
    return PictureTex{.tex = v.tex,
                      .src = p.rect,
                      .exact = true,
                      .opaque = v.opaque,
                      .at = p.at,
                      .cell = SDL_Point{v.cellW, v.cellH}};
}

PictureTex PictureCache::source(std::string_view file, Look look, bool additive) {
    if (file.empty()) return {};
    // Only the colour look has an additive slot. Other looks share the slot, and so the texture,
    // that picture() uses for drawing scaled.
    const bool glow = additive && look == Look::Colour;
    LookTextures& l = entry(file).looks[glow ? 3 : size_t(look)];
    if (l.failed) return {};
    if (!l.source) {
        makeRoom(sourceBytes(file));
        if (!makeSource(file, l, look, glow ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND)) return {};
    }
    l.sourceDrawn = frame_;
    l.sourceScene = scene_;
    return {l.source, SDL_Rect{0, 0, l.srcW, l.srcH}, false};
}

void PictureCache::endFrame() {
    if (frame_ % 30 == 0) {
        // Checked every 30 frames, so a source goes 121 to 150 frames after its last use.
        // Prescaled textures do not expire this way; they wait for the budget or a change of
        // scene.
        for (auto& [name, e] : entries_)
            for (LookTextures& l : e->looks)
                if (l.source && frame_ - l.sourceDrawn > kSourceFrames) freeSource(l);
    }
    // Has to come before the frame counter moves on, or textures drawn one frame earlier would
    // already be open to eviction.
    if (bytes_ > budget_) evict(budget_);
    ++frame_;
}

// Estimates the texture makeSource() would create, without decoding. An unknown size counts as 0.
size_t PictureCache::sourceBytes(std::string_view file) const {
    const std::string plain(file);
    const auto size = assets_.imageSize(assets_.hasHd(plain) ? Assets::hdName(plain) : plain);
    return size ? bytesOf(int(size->x), int(size->y)) : 0;
}

// With 96 MB allowed, 90 held and 10 wanted, it evicts down to 86. A texture larger than the whole
// budget asks for 0, which also keeps the unsigned subtraction from wrapping.
void PictureCache::makeRoom(size_t bytes) {
    // Room is made before a texture is, so the budget holds with the new one in it.
    if (bytes_ + bytes > budget_) evict(budget_ > bytes ? budget_ - bytes : 0);
}

// The limit is a goal, not a guarantee: at frame 50, textures drawn on 49 or 50 stay even if they
// alone exceed it, since the renderer may still be using them.
void PictureCache::evict(size_t limit) {
    struct Held {
        uint64_t drawn;
        LookTextures* look;
        Variant* variant;  // null: the look's source
    };
    // Holds pointers into the variants vectors, so the loop over it only empties variants. They
    // are erased in a separate pass at the end, once no pointer is needed.
    std::vector<Held> held;
    for (auto& [name, e] : entries_)
        for (LookTextures& l : e->looks) {
            if (l.source && l.sourceDrawn + 1 < frame_) held.push_back({l.sourceDrawn, &l, nullptr});
            for (Variant& v : l.variants)
                if (v.drawn + 1 < frame_) held.push_back({v.drawn, &l, &v});
        }
    std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) { return a.drawn < b.drawn; });
    for (const Held& h : held) {
        if (bytes_ <= limit) break;
        if (h.variant) freeVariant(*h.variant);
        else freeSource(*h.look);
    }
    for (auto& [name, e] : entries_)
        for (LookTextures& l : e->looks) std::erase_if(l.variants, [](const Variant& v) { return !v.tex; });
}

// Scenes are numbered from 0 as they first appear. Showing the same scene twice running makes it
// its own predecessor, so textures of the one before lose their protection.
void PictureCache::sceneShown(std::string_view name) {
    auto it = sceneIds_.find(name);
    if (it == sceneIds_.end()) it = sceneIds_.emplace(std::string(name), int(sceneIds_.size())).first;
    previousScene_ = scene_;
    scene_ = it->second;
    // Keep what the last frame drew, and what this scene and the one before drew.
    const auto keep = [this](uint64_t drawn, int scene) {
        // The test for scene >= 0 matters at the start: textures drawn before any scene was shown
        // carry -1, which would otherwise match previousScene_.
        return drawn + 1 >= frame_ || (scene >= 0 && (scene == scene_ || scene == previousScene_));
    };
    for (auto& [file, e] : entries_)
        for (LookTextures& l : e->looks) {
            if (l.source && !keep(l.sourceDrawn, l.sourceScene)) freeSource(l);
            for (Variant& v : l.variants)
                if (!keep(v.drawn, v.scene)) freeVariant(v);
            std::erase_if(l.variants, [](const Variant& v) { return !v.tex; });
        }
}

// Sources stay, as they do not depend on the drawn size. With no variants left, each look gets a
// texture at its next steady request without waiting.
void PictureCache::dropPrescaled() {
    for (auto& [file, e] : entries_)
        for (LookTextures& l : e->looks) {
            for (Variant& v : l.variants) freeVariant(v);
            l.variants.clear();
            l.seen = {};
        }
}

PictureStats PictureCache::stats() const {
    PictureStats s{.bytes = bytes_, .decodes = decodes_, .prescaled = prescaled_};
    for (auto& [file, e] : entries_)
        for (const LookTextures& l : e->looks) s.textures += int(l.variants.size()) + (l.source ? 1 : 0);
    return s;
}

// An entry outlives its textures and is also made for files that failed, so finding one is not
// enough.
bool PictureCache::holds(std::string_view file) const {
    auto it = entries_.find(file);
    if (it == entries_.end()) return false;
    for (const LookTextures& l : it->second->looks)
        if (l.source || !l.variants.empty()) return true;
    return false;
}

}  // namespace wok::sdl
