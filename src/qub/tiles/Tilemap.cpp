// Tile-map cells and drawing. Into a frame buffer that takes indices the region is drawn in bands: the lines
// that show the same cell row (one line when a scanline function may change the map between lines). Each cell
// of the band is looked up once and its rows copied into the band, which goes out as one block; a cell shows
// the tile's own rows when it is plain or only mirrored top to bottom, otherwise a picture of the tile as the
// cell shows it (mirrored, turned, recoloured), made once per draw. Otherwise the drawing walks the region
// pixel by pixel, in order, for the frame buffer's setPixel.
#include "qub/tiles/Tilemap.hpp"

#include "qub/Error.hpp"
#include "qub/Num.hpp"
#include "qub/display/FrameBuffer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace qub::tiles {

namespace {

using i64 = std::int64_t;

// floor(v) as an int; NaN gives 0, values outside int saturate.
inline int floorToInt(double v) noexcept {
    const double f = std::floor(v);
    if (f >= -2147483648.0 && f <= 2147483647.0) return static_cast<int>(f);
    return qub::toInt(f);
}

// A scroll brought into [0, size) with the floating-point remainder (NaN when size is 0).
inline double wrapScroll(double s, double size) noexcept {
    if (s < 0) s = std::fmod(s, size) + size;
    if (s >= size) s = std::fmod(s, size);
    return s;
}

// The source pixel of tile buffer `buf` (edge n) shown at (px, py) of a cell; 0 past the buffer.
inline int tilePixel(const Tile::Buffer& buf, int n, const TilemapCell& r, int px, int py) noexcept {
    i64 sx = r.rot90cw ? py : px;
    i64 sy = r.rot90cw ? static_cast<i64>(n) - 1 - px : py;
    if (r.flipX) sx = static_cast<i64>(n) - 1 - sx;
    if (r.flipY) sy = static_cast<i64>(n) - 1 - sy;
    const i64 at = sx + sy * n;
    return at >= 0 && at < static_cast<i64>(buf.size()) ? buf[static_cast<std::size_t>(at)] : 0;
}

// A cell as the band writer uses it: row py of what it shows starts at rows + py * rowStep and runs left to
// right; or, for a cell that only setIndex can draw, what the per-pixel rule needs.
struct Decoded {
    enum Kind : std::uint8_t { NOTHING, RUNS, PIXELS };
    Kind kind = NOTHING;
    const std::uint8_t* rows = nullptr;
    std::ptrdiff_t rowStep = 0;
    const TilemapCell* cell = nullptr;
    const Tile::Buffer* buf = nullptr;
    const ColorMap* cmap = nullptr;
};

// Colour maps as tables over the 256 byte values (0 included: a tile map's colour map recolours 0 too),
// made once per draw for each map in use.
struct ByteTables {
    std::vector<const ColorMap::Map*> keys;
    std::vector<std::array<std::uint8_t, 256>> tables;
    std::vector<bool> wide;

    // The table's position, or -2 when the map gives an index outside 0 .. 255.
    int find(const ColorMap& cmap) {
        const ColorMap::Map* key = cmap.map().get();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key) return wide[i] ? -2 : static_cast<int>(i);
        }
        std::array<std::uint8_t, 256> t;
        bool isWide = false;
        for (int v = 0; v < 256; ++v) {
            const int to = cmap.get(v);
            isWide = isWide || to < 0 || to > 255;
            t[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(to);
        }
        keys.push_back(key);
        tables.push_back(t);
        wide.push_back(isWide);
        return isWide ? -2 : static_cast<int>(keys.size() - 1);
    }
};

// floor(c + s) == c + floor(s) for every column c of 0 .. last: true unless the fraction of s lies so close
// to 1 that adding a large column rounds it up to the next integer. The rounding can only grow with c (its
// step grows with the magnitude), so the two last columns tell, ties to even included.
bool columnsStepByOne(i64 last, double s, i64 whole) {
    for (i64 c = std::max<i64>(0, last - 1); c <= last; ++c) {
        if (std::floor(static_cast<double>(c) + s) != static_cast<double>(c + whole)) return false;
    }
    return true;
}

// Pictures of tiles as cells show them, made during one draw for the cells that cannot show the tile's own
// rows, and kept for the rest of that draw (or of the line, under a scanline function).
struct ShownTiles {
    // Blocks that never move, so that a picture stays where it was made while later ones are added.
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks;
    std::size_t used = 0;
    std::size_t blockSize = 0;
    // [colour-map table + 1][tile position * 8 + variant]: the picture, or null.
    std::vector<std::vector<const std::uint8_t*>> made;

    void reset() {
        blocks.clear();
        made.clear();
        used = blockSize = 0;
    }

    // The n x n picture of the tile as base[py * rowStep + px * colStep], through lut when given.
    const std::uint8_t* get(int position, int variant, int lut, const std::uint8_t* base, std::ptrdiff_t rowStep,
                            std::ptrdiff_t colStep, const std::uint8_t* table, int n) {
        const std::size_t slot = static_cast<std::size_t>(lut + 1);
        if (made.size() <= slot) made.resize(slot + 1);
        auto& list = made[slot];
        const std::size_t key = static_cast<std::size_t>(position) * 8 + static_cast<std::size_t>(variant);
        if (list.size() <= key) list.resize(key + 1, nullptr);
        if (list[key] != nullptr) return list[key];
        const std::size_t size = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
        if (blocks.empty() || used + size > blockSize) {
            blockSize = std::max<std::size_t>(size, 4096);
            blocks.push_back(std::make_unique<std::uint8_t[]>(blockSize));
            used = 0;
        }
        std::uint8_t* const picture = blocks.back().get() + used;
        used += size;
        std::uint8_t* out = picture;
        for (int py = 0; py < n; ++py) {
            const std::uint8_t* src = base + py * rowStep;
            for (int px = 0; px < n; ++px) {
                const std::uint8_t v = src[px * colStep];
                *out++ = table != nullptr ? table[v] : v;
            }
        }
        list[key] = picture;
        return picture;
    }
};

} // namespace

Tilemap::Tilemap(std::shared_ptr<Tileset> tileset, int hTiles, int vTiles, std::optional<ColorMap> colorMap)
    : tileset(std::move(tileset)), colorMap(colorMap ? std::move(colorMap) : std::optional<ColorMap>(ColorMap())) {
    resize(hTiles, vTiles);
}

std::shared_ptr<TilemapCell> Tilemap::get(int x, int y) const noexcept {
    if (!inBounds(x, y) || static_cast<std::size_t>(y) >= map.size()) return nullptr;
    const auto& row = map[static_cast<std::size_t>(y)];
    return static_cast<std::size_t>(x) < row.size() ? row[static_cast<std::size_t>(x)] : nullptr;
}

void Tilemap::set(int x, int y, int index, bool flipX, bool flipY, bool rot90cw, std::optional<ColorMap> colorMap,
                  std::any data) {
    auto cell = std::make_shared<TilemapCell>();
    cell->index = index;
    cell->flipX = flipX;
    cell->flipY = flipY;
    cell->rot90cw = rot90cw;
    cell->colorMap = std::move(colorMap);
    cell->data = std::move(data);
    place(x, y, std::move(cell));
}

void Tilemap::place(int x, int y, std::shared_ptr<TilemapCell> cell) {
    if (!inBounds(x, y)) {
        throw Error("Out of tile map bounds (col: " + std::to_string(x) + ", line: " + std::to_string(y) +
                    ", size: " + std::to_string(hTiles) + " x " + std::to_string(vTiles) + ")");
    }
    if (map.size() < static_cast<std::size_t>(vTiles)) map.resize(static_cast<std::size_t>(vTiles));
    auto& row = map[static_cast<std::size_t>(y)];
    if (row.size() <= static_cast<std::size_t>(x)) row.resize(static_cast<std::size_t>(hTiles));
    row[static_cast<std::size_t>(x)] = std::move(cell);
}

void Tilemap::empty(int x, int y) {
    if (!inBounds(x, y) || static_cast<std::size_t>(y) >= map.size()) return;
    auto& row = map[static_cast<std::size_t>(y)];
    if (static_cast<std::size_t>(x) < row.size()) row[static_cast<std::size_t>(x)].reset();
}

void Tilemap::fill(int index) {
    for (auto& row : map) {
        for (auto& cell : row) {
            if (cell) cell->index = index;
        }
    }
}

void Tilemap::clear() {
    if (map.size() < static_cast<std::size_t>(vTiles)) map.resize(static_cast<std::size_t>(vTiles));
    for (std::size_t y = 0; y < static_cast<std::size_t>(vTiles); ++y) {
        auto& row = map[y];
        const std::size_t n = std::min(row.size(), static_cast<std::size_t>(hTiles));
        for (std::size_t x = 0; x < n; ++x) row[x].reset();
    }
}

void Tilemap::resize(int newHTiles, std::optional<int> newVTiles) {
    hTiles = std::max(newHTiles, 0);
    vTiles = std::max(newVTiles.value_or(vTiles), 0);
    // New rows start without cells, which read as empty; a row grows when a cell of it is placed.
    map.resize(static_cast<std::size_t>(vTiles));
}

std::shared_ptr<Tilemap> Tilemap::clone() const {
    auto copy = std::make_shared<Tilemap>(tileset, hTiles, vTiles, colorMap);
    for (int y = 0; y < vTiles; ++y) {
        for (int x = 0; x < hTiles; ++x) {
            const auto r = get(x, y);
            if (r) copy->set(x, y, r->index, r->flipX, r->flipY, r->rot90cw, r->colorMap, r->data);
        }
    }
    return copy;
}

const Tile* Tilemap::shownTile(const TilemapCell& cell) const noexcept {
    if (!tileset) return nullptr;
    int t = cell.index;
    if (indexMap) {
        const i64 k = static_cast<i64>(t) - 1;
        t = k >= 0 && k < static_cast<i64>(indexMap->size()) ? (*indexMap)[static_cast<std::size_t>(k)] : 0;
    }
    // Number 0 or less, or one past the set, names no tile and shows nothing.
    return t > 0 ? tileset->get(t - 1).get() : nullptr;
}

int Tilemap::readTilePixel(int x, int y, int px, int py) const noexcept {
    const auto r = get(x, y);
    if (!r) return 0;
    const Tile* tile = shownTile(*r);
    return tile ? tilePixel(*tile->indecies, tileSize(), *r, px, py) : 0;
}

void Tilemap::render(display::FrameBuffer& frameBuffer) {
    drawTilemap(frameBuffer, *this, 0, 0, frameBuffer.frameWidth(), frameBuffer.frameHeight(), scrollX, scrollY, true,
                scanlineFunc);
}

namespace {

// How the band writer shows a cell.
Decoded decode(const Tilemap& m, const TilemapCell* cell, int numTiles, ByteTables& tables, ShownTiles& shown) {
    Decoded d;
    // The test is made on the cell's own number, before the index map.
    if (cell == nullptr || cell->index <= 0 || cell->index - 1 >= numTiles) return d;
    int t = cell->index;
    if (m.indexMap) {
        const i64 k = static_cast<i64>(t) - 1;
        t = k >= 0 && k < static_cast<i64>(m.indexMap->size()) ? (*m.indexMap)[static_cast<std::size_t>(k)] : 0;
    }
    if (t <= 0 || t > m.tileset->numTiles()) return d;
    const Tile* tile = m.tileset->tiles[static_cast<std::size_t>(t - 1)].get();
    if (tile == nullptr) return d;
    d.cell = cell;
    d.buf = tile->indecies.get();
    d.cmap = cell->colorMap ? &*cell->colorMap : m.colorMap ? &*m.colorMap : nullptr;
    if (d.cmap != nullptr && d.cmap->map()->empty()) d.cmap = nullptr;
    const i64 n = m.tileSize();
    d.kind = Decoded::PIXELS;
    if (static_cast<i64>(d.buf->size()) < n * n) return d;
    int lut = -1;
    if (d.cmap != nullptr) {
        lut = tables.find(*d.cmap);
        if (lut == -2) return d;
    }
    // The shown tile is the stored one mirrored, then turned: see tilePixel.
    i64 sx0 = 0, sxPx = 1, sxPy = 0, sy0 = 0, syPx = 0, syPy = 1;
    if (cell->rot90cw) {
        sxPx = 0, sxPy = 1;
        sy0 = n - 1, syPx = -1, syPy = 0;
    }
    if (cell->flipX) sx0 = n - 1 - sx0, sxPx = -sxPx, sxPy = -sxPy;
    if (cell->flipY) sy0 = n - 1 - sy0, syPx = -syPx, syPy = -syPy;
    const std::uint8_t* base = d.buf->data() + sx0 + sy0 * n;
    const auto colStep = static_cast<std::ptrdiff_t>(sxPx + syPx * n);
    const auto rowStep = static_cast<std::ptrdiff_t>(sxPy + syPy * n);
    d.kind = Decoded::RUNS;
    if (colStep == 1 && lut < 0) {
        d.rows = base;
        d.rowStep = rowStep;
        return d;
    }
    const int variant = (cell->flipX ? 1 : 0) | (cell->flipY ? 2 : 0) | (cell->rot90cw ? 4 : 0);
    d.rows = shown.get(t - 1, variant, lut, base, rowStep, colStep,
                       lut >= 0 ? tables.tables[static_cast<std::size_t>(lut)].data() : nullptr, static_cast<int>(n));
    d.rowStep = static_cast<std::ptrdiff_t>(n);
    return d;
}

// `lines` rows of len bytes, from rows src + k * srcStep into rows out + k * outStep.
inline void copyRows(std::uint8_t* out, std::ptrdiff_t outStep, const std::uint8_t* src, std::ptrdiff_t srcStep,
                     int len, int lines) {
    if (len == 8) {
        for (int k = 0; k < lines; ++k) std::memcpy(out + k * outStep, src + k * srcStep, 8);
    } else {
        for (int k = 0; k < lines; ++k) {
            std::memcpy(out + k * outStep, src + k * srcStep, static_cast<std::size_t>(len));
        }
    }
}

} // namespace

void Tilemap::drawTilemap(display::FrameBuffer& fb, const Tilemap& m, int x, int y, std::optional<int> width,
                          std::optional<int> height, double scrollX, double scrollY, bool wrap,
                          const ScanlineFunc& scanlineFunc) {
    (void)wrap;
    const i64 fw = fb.frameWidth();
    const i64 fh = fb.frameHeight();
    const i64 w = width.value_or(static_cast<int>(fw));
    const i64 h = height.value_or(static_cast<int>(fh));
    double sx0 = scrollX;
    double sy0 = scrollY;
    const ScrollSetter setter = [&sx0, &sy0](std::optional<double> nx, std::optional<double> ny) {
        if (nx) sx0 = *nx;
        if (ny) sy0 = *ny;
    };
    // Only lines and columns whose target lies inside the frame buffer are visited.
    const i64 lFrom = std::max<i64>(0, -static_cast<i64>(y));
    const i64 lTo = std::min<i64>(h, fh - y);
    const i64 cFrom = std::max<i64>(0, -static_cast<i64>(x));
    const i64 cTo = std::min<i64>(w, fw - x);
    // An empty region draws nothing and raises nothing.
    if (w <= 0 || h <= 0) return;

    // The colour-map tables and the shown tiles of this draw, and the band being put together.
    ByteTables tables;
    ShownTiles shown;
    std::vector<std::uint8_t> band;
    // The cells of a piece of a band: what each shows, where it goes in the band, from which pixel column.
    struct Run {
        Decoded d;
        int at, px, len;
    };
    std::vector<Run> runs;

    for (i64 l = lFrom; l < lTo;) {
        const int ty = static_cast<int>(y + l);
        if (scanlineFunc) {
            scanlineFunc(static_cast<int>(l), setter);
            // The scanline function may change the map, its tiles and colour maps: nothing made earlier holds.
            tables = ByteTables{};
            shown.reset();
        }

        // The scanline function may change the map, so everything is read again for each line.
        const int n = m.tileSize();
        const int hTiles = m.hTiles;
        const int vTiles = m.vTiles;
        const double pw = static_cast<double>(n) * hTiles;
        const double ph = static_cast<double>(n) * vTiles;
        const double sy = wrapScroll(sy0, ph);
        const int srcY = floorToInt(static_cast<double>(l) + sy);
        const int py = qub::imod(srcY, n);
        // A map without cells, or with a tile size below 0, has nothing to show.
        if (hTiles <= 0 || vTiles <= 0 || n < 0 || cFrom >= cTo) {
            ++l;
            continue;
        }
        int cy = srcY / n;
        if (cy >= vTiles) cy = qub::imod(cy, vTiles);
        if (static_cast<std::size_t>(cy) >= m.map.size()) {
            ++l;
            continue;
        }
        const auto& row = m.map[static_cast<std::size_t>(cy)];
        const int numTiles = m.tileset->numTiles();
        const double sx = wrapScroll(sx0, pw);

        if (fb.usesIndices() && n > 0 && sx >= 0) {
            const i64 whole = static_cast<i64>(std::floor(sx));
            if (cTo - 1 + whole < 2147483647 && columnsStepByOne(cTo - 1, sx, whole)) {
                // The band: the following lines that show the next pixel rows of the same cell row, as long as
                // nothing can change the map between them and the band stays small.
                const i64 pieceWidth = std::min<i64>(cTo - cFrom, 1024);
                const int maxLines = static_cast<int>(std::max<i64>(1, 16384 / pieceWidth));
                int lines = 1;
                if (!scanlineFunc) {
                    while (lines < maxLines && l + lines < lTo && py + lines < n &&
                           floorToInt(static_cast<double>(l + lines) + sy) == srcY + lines) {
                        ++lines;
                    }
                }
                if (band.size() < static_cast<std::size_t>(pieceWidth * lines)) {
                    band.resize(static_cast<std::size_t>(pieceWidth * lines));
                }
                i64 srcX = cFrom + whole;
                int px = static_cast<int>(srcX % n);
                int cx = static_cast<int>(srcX / n);
                if (cx >= hTiles) cx = static_cast<int>(cx % hTiles);
                for (i64 c = cFrom; c < cTo;) {
                    // The band goes out in pieces no wider than its buffer.
                    const i64 pieceEnd = std::min<i64>(cTo, c + pieceWidth);
                    const i64 pieceStart = c;
                    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(pieceEnd - pieceStart);
                    // All the piece's cells are looked up before any is copied: the lookups, each a chain of
                    // loads, then overlap instead of waiting one after the other.
                    runs.clear();
                    while (c < pieceEnd) {
                        const int len = static_cast<int>(std::min<i64>(n - px, pieceEnd - c));
                        const TilemapCell* cell = static_cast<std::size_t>(cx) < row.size()
                                                      ? row[static_cast<std::size_t>(cx)].get()
                                                      : nullptr;
                        runs.push_back(
                            {decode(m, cell, numTiles, tables, shown), static_cast<int>(c - pieceStart), px, len});
                        c += len;
                        px += len;
                        if (px == n) {
                            px = 0;
                            if (++cx == hTiles) cx = 0;
                        }
                    }
                    for (const Run& r : runs) {
                        std::uint8_t* out = band.data() + r.at;
                        // Nothing shown: the band's bytes there are never written out.
                        if (r.d.kind == Decoded::NOTHING) continue;
                        if (r.d.kind == Decoded::RUNS) {
                            copyRows(out, stride, r.d.rows + py * r.d.rowStep + r.px, r.d.rowStep, r.len, lines);
                            continue;
                        }
                        for (int k = 0; k < lines; ++k)
                            std::memset(out + k * stride, 0, static_cast<std::size_t>(r.len));
                        // Pixels that only setIndex can take (a short tile buffer, a colour map beyond bytes) go
                        // at once: no other pixel of the draw lands on them.
                        for (int k = 0; k < lines; ++k) {
                            for (int i = 0; i < r.len; ++i) {
                                int v = tilePixel(*r.d.buf, n, *r.d.cell, r.px + i, py + k);
                                if (r.d.cmap != nullptr) v = r.d.cmap->get(v);
                                if (v != 0) fb.setIndex(static_cast<int>(x + pieceStart) + r.at + i, ty + k, v);
                            }
                        }
                    }
                    // Out in stretches of cells that show something: an empty cell writes nothing anyway, and a
                    // map that is mostly empty (a text map over the whole screen) then costs little.
                    for (std::size_t k = 0; k < runs.size();) {
                        if (runs[k].d.kind == Decoded::NOTHING) {
                            ++k;
                            continue;
                        }
                        const int at = runs[k].at;
                        int end = at;
                        for (; k < runs.size() && runs[k].d.kind != Decoded::NOTHING; ++k)
                            end = runs[k].at + runs[k].len;
                        fb.writeBlock(static_cast<int>(x + pieceStart) + at, ty, end - at, lines, band.data() + at,
                                      stride, 1);
                    }
                }
                l += lines;
                continue;
            }
        }

        bool first = true;
        int prevSrcX = 0;
        int px = 0;
        int cx = 0;
        const TilemapCell* cell = nullptr;
        const Tile::Buffer* buf = nullptr;
        const ColorMap* cmap = nullptr;
        for (i64 c = cFrom; c < cTo; ++c) {
            // c + sx is never negative here, so truncation is the floor, and cheaper.
            const double sourceX = static_cast<double>(c) + sx;
            const int srcX = sourceX >= 0 && sourceX < 2147483647.0 ? static_cast<int>(sourceX) : floorToInt(sourceX);
            bool newCell;
            if (!first && static_cast<i64>(srcX) == static_cast<i64>(prevSrcX) + 1) {
                newCell = ++px == n;
                if (newCell) {
                    px = 0;
                    if (++cx == hTiles) cx = 0;
                }
            } else {
                px = qub::imod(srcX, n);
                int ncx = srcX / n;
                if (ncx >= hTiles) ncx = qub::imod(ncx, hTiles);
                newCell = first || ncx != cx;
                cx = ncx;
            }
            prevSrcX = srcX;
            first = false;
            if (newCell) {
                cell = static_cast<std::size_t>(cx) < row.size() ? row[static_cast<std::size_t>(cx)].get() : nullptr;
                buf = nullptr;
                // The test is made on the cell's own number, before the index map.
                if (cell && cell->index > 0 && cell->index - 1 < numTiles) {
                    const Tile* tile = m.shownTile(*cell);
                    buf = tile ? tile->indecies.get() : nullptr;
                    cmap = cell->colorMap ? &*cell->colorMap : m.colorMap ? &*m.colorMap : nullptr;
                    if (cmap && cmap->map()->empty()) cmap = nullptr;
                }
            }
            if (!buf) continue;
            int v = tilePixel(*buf, n, *cell, px, py);
            if (cmap) v = cmap->get(v);
            if (v != 0) fb.setIndex(static_cast<int>(x + c), ty, v);
        }
        ++l;
    }
}

} // namespace qub::tiles
