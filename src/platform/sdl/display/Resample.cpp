/*
 * Cuts a surface into a grid of cells, filters each to the asked pixel size and hands them one by
 * one to a callback. For each axis makeTaps() lists the source pixels and weights behind every
 * output pixel; rows are filtered across first, then combined downwards. The sums run on
 * premultiplied colour, so transparent pixels do not bleed theirs into the edges, and pack() turns
 * the result back into straight ARGB with the look applied. A grid already at the asked size skips
 * the filter and goes through copyCell().
 */
#include "platform/sdl/display/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wok::sdl {

namespace {

// The source pixels one output pixel takes, and how much of each.
struct Taps {
    std::vector<int> first, count;  // per output pixel
    std::vector<float> weight;      // `count` weights from `first`, flattened
    std::vector<int> start;         // offset of each output pixel's weights
};

// Output pixels [0, n) over source span [s0, s0 + len): an area filter when
// shrinking, a tent when enlarging; taps stay inside the span's pixels.
Taps makeTaps(double s0, double len, int n) {
    Taps t;
    t.first.resize(n);
    t.count.resize(n);
    t.start.resize(n);
    const double f = len / n;
    // The first and last source pixel the span touches, both included. The small tolerance keeps
    // rounding noise from pulling in a pixel of the next cell: an end of 100.0000000001 still
    // gives 99 as the last.
    const int lo = int(std::floor(s0 + 1e-9)), hi = std::max(lo, int(std::ceil(s0 + len - 1e-9)) - 1);
    for (int j = 0; j < n; ++j) {
        t.start[j] = int(t.weight.size());
        if (f >= 1) {
            // Each source pixel weighs as much as it overlaps [a, b). Five pixels shrunk to two
            // give f = 2.5, so the first output pixel overlaps 1, 1 and 0.5.
            const double a = s0 + j * f, b = a + f;
            const int i0 = std::max(lo, int(std::floor(a))), i1 = std::min(hi, int(std::ceil(b)) - 1);
            float sum = 0;
            for (int i = i0; i <= i1; ++i) {
                const float w = float(std::min<double>(b, i + 1) - std::max<double>(a, i));
                t.weight.push_back(std::max(0.f, w));
                sum += std::max(0.f, w);
            }
            // Makes the weights add up to 1, here 0.4, 0.4 and 0.2, so brightness holds even where
            // the span's ends cut a range short.
            for (int k = t.start[j]; k < int(t.weight.size()); ++k) t.weight[k] /= sum > 0 ? sum : 1;
            t.first[j] = i0;
            t.count[j] = i1 - i0 + 1;
        } else {
            // The output pixel's centre, measured from source pixel centres. Two pixels enlarged
            // to four put output pixel 1 at 0.25, a mix of 0.75 and 0.25.
            const double c = s0 + (j + 0.5) * f - 0.5;
            const int i0 = int(std::floor(c));
            const float u = float(c - i0);
            const int a = std::clamp(i0, lo, hi), b = std::clamp(i0 + 1, lo, hi);
            t.first[j] = a;
            // At the span's ends both neighbours clamp to the same pixel, which then counts fully,
            // so nothing from the next cell blends in.
            if (a == b) {
                t.count[j] = 1;
                t.weight.push_back(1);
            } else {
                t.count[j] = 2;
                t.weight.push_back(1 - u);
                t.weight.push_back(u);
            }
        }
    }
    return t;
}

// One pixel's premultiplied (r, g, b, a), one lane each: the filters run a whole pixel an instruction.
typedef float Px __attribute__((vector_size(16)));

// Reads a row of 24- or 32-bit pixels as premultiplied pixels.
struct RowReader {
    const SDL_PixelFormat* f;
    int bpp;
    bool ok() const {
        // Demands 8 bits for each colour, as read() masks with 255 and does not widen smaller
        // channels.
        return (bpp == 3 || bpp == 4) && !f->palette && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0;
    }
    void read(const uint8_t* row, int x0, int n, Px* out) const {
        const uint32_t am = f->Amask;
        const int rs = f->Rshift, gs = f->Gshift, bs = f->Bshift, as = f->Ashift;
        for (int i = 0; i < n; ++i) {
            const uint8_t* p = row + size_t(x0 + i) * bpp;
            // Three-byte pixels are put together byte by byte: a 32-bit read of the last one would
            // run past the row.
            const uint32_t v =
                bpp == 4 ? *reinterpret_cast<const uint32_t*>(p) : uint32_t(p[0] | p[1] << 8 | p[2] << 16);
            const float a = am ? float((v >> as) & 255) : 255.f;
            // The fourth lane starts at 255 so that the scaling leaves the alpha itself there. Red
            // 200 at alpha 128 becomes 100.4.
            const Px c{float((v >> rs) & 255), float((v >> gs) & 255), float((v >> bs) & 255), 255.f};
            out[i] = c * (a * (1.f / 255.f));
        }
    }
};

uint32_t pack(Px p, Look look) {
    const float a = p[3];
    // Alpha that would round to 0 yields a fully clear pixel, which also keeps the division below
    // away from zero.
    if (a < 0.5f) return 0;
    const auto channel = [](float v) { return uint32_t(std::clamp(v, 0.f, 255.f) + 0.5f); };
    const uint32_t A = channel(a);
    if (look == Look::Shape) return A << 24 | 0xFFFFFFu;
    // Undoes the premultiplying: 100.4 at alpha 128 is 200 again. This overwrites the alpha lane
    // as well, which is why A is taken first.
    p *= 255.f / a;
    if (look == Look::Grey) p[0] = p[1] = p[2] = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
    return A << 24 | channel(p[0]) << 16 | channel(p[1]) << 8 | channel(p[2]);
}

// A cell already of the asked size: each pixel only changes format.
void copyCell(SDL_Surface* src, const RowReader& reader, int x0, int y0, int cellW, int cellH, Look look,
              bool flipX, bool flipY, std::vector<Px>& row, uint32_t* out) {
    // A cell that runs over the sheet's edge has fewer pixels to copy; the fill leaves the rest
    // clear and removes what the previous cell left in the buffer.
    const int w = std::min(cellW, src->w - x0), h = std::min(cellH, src->h - y0);
    std::fill(out, out + size_t(cellW) * cellH, 0u);
    row.resize(static_cast<size_t>(cellW));
    for (int i = 0; i < h; ++i) {
        reader.read(static_cast<const uint8_t*>(src->pixels) + size_t(y0 + i) * src->pitch, x0, w,
                    row.data());
        uint32_t* o = out + size_t(flipY ? cellH - 1 - i : i) * cellW;
        for (int j = 0; j < w; ++j) o[flipX ? cellW - 1 - j : j] = pack(row[size_t(j)], look);
    }
}

}  // namespace

bool resampleCells(SDL_Surface* src, const CellGrid& grid, int cellW, int cellH, Look look, bool flipX,
                   bool flipY, const TakeCell& take) {
    // Bad arguments and unsupported formats return false before `take` is ever called. Cells that
    // begin beyond the surface are skipped without a call, so the caller must cope with missing
    // ones.
    if (!src || cellW <= 0 || cellH <= 0 || grid.cellW <= 0 || grid.cellH <= 0) return false;
    const RowReader reader{src->format, src->format->BytesPerPixel};
    if (!reader.ok()) return false;
    if (SDL_MUSTLOCK(src) && SDL_LockSurface(src) != 0) return false;
    std::vector<uint32_t> out(size_t(cellW) * size_t(cellH));
    std::vector<Px> srcRow, hRows, acc(static_cast<size_t>(cellW));
    if (grid.cellW == cellW && grid.cellH == cellH) {
        for (int cy = 0; cy < grid.rows && cy * cellH < src->h; ++cy)
            for (int cx = 0; cx < grid.columns && cx * cellW < src->w; ++cx) {
                copyCell(src, reader, cx * cellW, cy * cellH, cellW, cellH, look, flipX, flipY, srcRow,
                         out.data());
                take(cx, cy, out.data());
            }
        if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
        return true;
    }
    std::vector<int> slotRow;
    for (int cy = 0; cy < grid.rows; ++cy) {
        const double sy0 = cy * grid.cellH;
        if (sy0 >= src->h) break;
        // Shared by all cells in this row of the grid. The span ends at the surface's edge, so no
        // tap points past the last row.
        const Taps vt = makeTaps(sy0, std::min(grid.cellH, src->h - sy0), cellH);
        for (int cx = 0; cx < grid.columns; ++cx) {
            const double sx0 = cx * grid.cellW;
            if (sx0 >= src->w) break;
            const Taps ht = makeTaps(sx0, std::min(grid.cellW, src->w - sx0), cellW);
            // `first` never decreases, so its two ends bound the source columns this cell needs,
            // and only those are read.
            const int x0 = ht.first.front(), x1 = ht.first.back() + ht.count.back();
            srcRow.resize(size_t(x1 - x0));
            // Horizontally filtered source rows in a ring as deep as the most rows an output row takes.
            const int depth = *std::max_element(vt.count.begin(), vt.count.end());
            hRows.assign(size_t(depth) * cellW, Px{});
            slotRow.assign(size_t(depth), -1);
            const auto filtered = [&](int y) -> const Px* {
                // The rows one output row takes are consecutive and at most `depth`, so they never
                // share a slot. With a depth of 3, row 3 replaces row 0. Rows shared by
                // neighbouring output rows are filtered only once.
                Px* h = &hRows[size_t(y % depth) * cellW];
                if (slotRow[size_t(y % depth)] == y) return h;
                slotRow[size_t(y % depth)] = y;
                reader.read(static_cast<const uint8_t*>(src->pixels) + size_t(y) * src->pitch, x0, x1 - x0,
                            srcRow.data());
                for (int j = 0; j < cellW; ++j) {
                    const float* w = &ht.weight[size_t(ht.start[j])];
                    const Px* q = &srcRow[size_t(ht.first[j] - x0)];
                    Px sum = q[0] * w[0];
                    for (int k = 1; k < ht.count[j]; ++k) sum += q[k] * w[k];
                    h[j] = sum;
                }
                return h;
            };
            for (int i = 0; i < cellH; ++i) {
                Px* __restrict a = acc.data();
                for (int k = 0; k < vt.count[i]; ++k) {
                    const float w = vt.weight[size_t(vt.start[i] + k)];
                    const Px* __restrict h = filtered(vt.first[i] + k);
                    // The first row is assigned instead of added, so the sums need no clearing
                    // between output rows.
                    if (k == 0) {
                        for (int j = 0; j < cellW; ++j) a[j] = h[j] * w;
                    } else {
                        for (int j = 0; j < cellW; ++j) a[j] += h[j] * w;
                    }
                }
                // Mirroring happens only in where the pixels are written, so the filter's result
                // is the same for every flip.
                uint32_t* row = out.data() + size_t(flipY ? cellH - 1 - i : i) * cellW;
                for (int j = 0; j < cellW; ++j) row[flipX ? cellW - 1 - j : j] = pack(a[j], look);
            }
            take(cx, cy, out.data());
        }
    }
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
    return true;
}

}  // namespace wok::sdl
