#pragma once

#include <cstdint>
#include <functional>

#include <SDL.h>

namespace wok::sdl {

// How a picture's pixels become a texture's: as they are, in grey, or white
// with only the picture's alpha (a mask's shape, tinted when drawn).
enum class Look : uint8_t { Colour, Grey, Shape };

// A picture as equal cells, each scaled on its own so that no cell bleeds into
// its neighbour. A plain picture is one cell.
struct CellGrid {
    int columns = 1, rows = 1;
    double cellW = 0, cellH = 0;  // source pixels
};

// Scales every cell of `src` to cellW x cellH pixels, mirrored within the cell
// as asked, into ARGB8888 pixels with straight alpha: an area filter when
// shrinking and a tent when enlarging, both over premultiplied colours so
// transparent pixels leave no dark fringe. Each cell in turn goes to `take`
// (its column, its row, cellW * cellH pixels a row after another). False when
// `src` is unreadable.
using TakeCell = std::function<void(int column, int row, const uint32_t* pixels)>;
bool resampleCells(SDL_Surface* src, const CellGrid& grid, int cellW, int cellH, Look look, bool flipX,
                   bool flipY, const TakeCell& take);

}  // namespace wok::sdl
