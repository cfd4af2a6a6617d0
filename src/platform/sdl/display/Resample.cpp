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
    const int lo = int(std::floor(s0 + 1e-9)), hi = std::max(lo, int(std::ceil(s0 + len - 1e-9)) - 1);
    for (int j = 0; j < n; ++j) {
        t.start[j] = int(t.weight.size());
        if (f >= 1) {
            const double a = s0 + j * f, b = a + f;
            const int i0 = std::max(lo, int(std::floor(a))), i1 = std::min(hi, int(std::ceil(b)) - 1);
            float sum = 0;
            for (int i = i0; i <= i1; ++i) {
                const float w = float(std::min<double>(b, i + 1) - std::max<double>(a, i));
                t.weight.push_back(std::max(0.f, w));
                sum += std::max(0.f, w);
            }
            for (int k = t.start[j]; k < int(t.weight.size()); ++k) t.weight[k] /= sum > 0 ? sum : 1;
            t.first[j] = i0;
            t.count[j] = i1 - i0 + 1;
        } else {
            const double c = s0 + (j + 0.5) * f - 0.5;
            const int i0 = int(std::floor(c));
            const float u = float(c - i0);
            const int a = std::clamp(i0, lo, hi), b = std::clamp(i0 + 1, lo, hi);
            t.first[j] = a;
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

// Reads a row of 24- or 32-bit pixels as premultiplied floats (r, g, b, a).
struct RowReader {
    const SDL_PixelFormat* f;
    int bpp;
    bool ok() const { return (bpp == 3 || bpp == 4) && !f->palette && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0; }
    void read(const uint8_t* row, int x0, int n, float* out) const {
        for (int i = 0; i < n; ++i) {
            const uint8_t* p = row + size_t(x0 + i) * bpp;
            uint32_t v = bpp == 4 ? *reinterpret_cast<const uint32_t*>(p) : uint32_t(p[0] | p[1] << 8 | p[2] << 16);
            const float a = f->Amask ? float((v & f->Amask) >> f->Ashift) : 255.f;
            const float k = a / 255.f;
            out[4 * i + 0] = float((v & f->Rmask) >> f->Rshift) * k;
            out[4 * i + 1] = float((v & f->Gmask) >> f->Gshift) * k;
            out[4 * i + 2] = float((v & f->Bmask) >> f->Bshift) * k;
            out[4 * i + 3] = a;
        }
    }
};

uint32_t pack(const float* p, Look look) {
    const float a = p[3];
    if (a < 0.5f) return 0;
    const auto channel = [](float v) { return uint32_t(std::clamp(std::lround(v), 0l, 255l)); };
    const uint32_t A = channel(a);
    if (look == Look::Shape) return A << 24 | 0xFFFFFFu;
    float r = p[0] * 255.f / a, g = p[1] * 255.f / a, b = p[2] * 255.f / a;
    if (look == Look::Grey) r = g = b = 0.299f * r + 0.587f * g + 0.114f * b;
    return A << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

}  // namespace

bool resampleCells(SDL_Surface* src, const CellGrid& grid, int cellW, int cellH, Look look, bool flipX, bool flipY,
                   uint32_t* out, int pitch) {
    if (!src || cellW <= 0 || cellH <= 0 || grid.cellW <= 0 || grid.cellH <= 0) return false;
    const RowReader reader{src->format, src->format->BytesPerPixel};
    if (!reader.ok()) return false;
    if (SDL_MUSTLOCK(src) && SDL_LockSurface(src) != 0) return false;
    std::vector<float> srcRow, hRows, acc(size_t(cellW) * 4);
    std::vector<int> slotRow;
    for (int cy = 0; cy < grid.rows; ++cy) {
        const double sy0 = cy * grid.cellH;
        if (sy0 >= src->h) break;
        const Taps vt = makeTaps(sy0, std::min(grid.cellH, src->h - sy0), cellH);
        for (int cx = 0; cx < grid.columns; ++cx) {
            const double sx0 = cx * grid.cellW;
            if (sx0 >= src->w) break;
            const Taps ht = makeTaps(sx0, std::min(grid.cellW, src->w - sx0), cellW);
            const int x0 = ht.first.front(), x1 = ht.first.back() + ht.count.back();
            srcRow.resize(size_t(x1 - x0) * 4);
            // Horizontally filtered source rows in a ring as deep as the most rows an output row takes.
            const int depth = *std::max_element(vt.count.begin(), vt.count.end());
            hRows.assign(size_t(depth) * cellW * 4, 0.f);
            slotRow.assign(size_t(depth), -1);
            const auto filtered = [&](int y) -> const float* {
                float* h = &hRows[size_t(y % depth) * cellW * 4];
                if (slotRow[size_t(y % depth)] == y) return h;
                slotRow[size_t(y % depth)] = y;
                reader.read(static_cast<const uint8_t*>(src->pixels) + size_t(y) * src->pitch, x0, x1 - x0, srcRow.data());
                for (int j = 0; j < cellW; ++j) {
                    float r = 0, g = 0, b = 0, a = 0;
                    for (int k = 0; k < ht.count[j]; ++k) {
                        const float w = ht.weight[ht.start[j] + k];
                        const float* q = &srcRow[size_t(ht.first[j] - x0 + k) * 4];
                        r += w * q[0]; g += w * q[1]; b += w * q[2]; a += w * q[3];
                    }
                    h[4 * j] = r; h[4 * j + 1] = g; h[4 * j + 2] = b; h[4 * j + 3] = a;
                }
                return h;
            };
            for (int i = 0; i < cellH; ++i) {
                std::fill(acc.begin(), acc.end(), 0.f);
                for (int k = 0; k < vt.count[i]; ++k) {
                    const float w = vt.weight[vt.start[i] + k];
                    const float* h = filtered(vt.first[i] + k);
                    for (size_t q = 0; q < acc.size(); ++q) acc[q] += w * h[q];
                }
                const int oy = cy * cellH + (flipY ? cellH - 1 - i : i);
                uint32_t* row = out + size_t(oy) * pitch + size_t(cx) * cellW;
                for (int j = 0; j < cellW; ++j) row[flipX ? cellW - 1 - j : j] = pack(&acc[4 * size_t(j)], look);
            }
        }
    }
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
    return true;
}

}  // namespace wok::sdl
