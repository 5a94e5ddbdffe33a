// Tile-map cells and drawing. Into a frame buffer that takes indices a line of the region is put together
// from runs of tile rows (a plain tile row is one copy) and written as one block; each cell is looked up once
// per cell row, or once per line when a scanline function may change the map. Otherwise the drawing walks
// the region pixel by pixel, in order, for the frame buffer's setPixel.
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

// A cell as the line writer uses it: where its shown pixel (px, py) lies in the tile's buffer
// (base + py * rowStep + px * colStep), and the byte table of its colour map.
struct Decoded {
    enum Kind : std::uint8_t { UNKNOWN, NOTHING, RUNS, PIXELS };
    Kind kind = UNKNOWN;
    const std::uint8_t* base = nullptr;
    std::ptrdiff_t rowStep = 0;
    std::ptrdiff_t colStep = 0;
    // Index into the draw's tables, or -1 for no colour map.
    int lut = -1;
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

// How the line writer shows a cell, looked up once per cell row (or per line under a scanline function).
Decoded decode(const Tilemap& m, const TilemapCell* cell, int numTiles, ByteTables& tables) {
    Decoded d;
    d.kind = Decoded::NOTHING;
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
    if (d.cmap != nullptr) {
        d.lut = tables.find(*d.cmap);
        if (d.lut == -2) return d;
    }
    // The shown tile is the stored one mirrored, then turned: see tilePixel.
    i64 sx0 = 0, sxPx = 1, sxPy = 0, sy0 = 0, syPx = 0, syPy = 1;
    if (cell->rot90cw) {
        sxPx = 0, sxPy = 1;
        sy0 = n - 1, syPx = -1, syPy = 0;
    }
    if (cell->flipX) sx0 = n - 1 - sx0, sxPx = -sxPx, sxPy = -sxPy;
    if (cell->flipY) sy0 = n - 1 - sy0, syPx = -syPx, syPy = -syPy;
    d.base = d.buf->data() + sx0 + sy0 * n;
    d.colStep = static_cast<std::ptrdiff_t>(sxPx + syPx * n);
    d.rowStep = static_cast<std::ptrdiff_t>(sxPy + syPy * n);
    d.kind = Decoded::RUNS;
    return d;
}

// Pixels px .. px + len - 1 of line py of a cell into `out`, 0 where nothing shows. Pixels that only setIndex
// can take (a short tile buffer, a colour map beyond bytes) are written at once, from target column tx on:
// no other pixel of the draw lands on them.
void putRun(display::FrameBuffer& fb, const Decoded& d, const ByteTables& tables, int n, int px, int py, int len,
            std::uint8_t* out, int tx, int ty) {
    if (d.kind == Decoded::RUNS) {
        const std::uint8_t* src = d.base + py * d.rowStep + px * d.colStep;
        if (d.lut < 0) {
            if (d.colStep == 1) {
                if (len == 8) {
                    std::memcpy(out, src, 8);
                } else {
                    std::memcpy(out, src, static_cast<std::size_t>(len));
                }
            } else {
                for (int i = 0; i < len; ++i) out[i] = src[i * d.colStep];
            }
        } else {
            const std::uint8_t* lut = tables.tables[static_cast<std::size_t>(d.lut)].data();
            for (int i = 0; i < len; ++i) out[i] = lut[src[i * d.colStep]];
        }
        return;
    }
    std::memset(out, 0, static_cast<std::size_t>(len));
    if (d.kind != Decoded::PIXELS) return;
    for (int i = 0; i < len; ++i) {
        int v = tilePixel(*d.buf, n, *d.cell, px + i, py);
        if (d.cmap != nullptr) v = d.cmap->get(v);
        if (v != 0) fb.setIndex(tx + i, ty, v);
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

    // The line writer's cells of the cell row last drawn, and the colour-map tables of this draw.
    std::vector<Decoded> cached;
    int cachedRow = -1;
    int cachedSize = 0;
    ByteTables tables;

    for (i64 l = lFrom; l < lTo; ++l) {
        const int ty = static_cast<int>(y + l);
        if (scanlineFunc) scanlineFunc(static_cast<int>(l), setter);

        // The scanline function may change the map, so everything is read again for each line.
        const int n = m.tileSize();
        const int hTiles = m.hTiles;
        const int vTiles = m.vTiles;
        const double pw = static_cast<double>(n) * hTiles;
        const double ph = static_cast<double>(n) * vTiles;
        const int srcY = floorToInt(static_cast<double>(l) + wrapScroll(sy0, ph));
        const int py = qub::imod(srcY, n);
        // A map without cells, or with a tile size below 0, has nothing to show.
        if (hTiles <= 0 || vTiles <= 0 || n < 0 || cFrom >= cTo) continue;
        int cy = srcY / n;
        if (cy >= vTiles) cy = qub::imod(cy, vTiles);
        if (static_cast<std::size_t>(cy) >= m.map.size()) continue;
        const auto& row = m.map[static_cast<std::size_t>(cy)];
        const int numTiles = m.tileset->numTiles();
        const double sx = wrapScroll(sx0, pw);

        if (fb.usesIndices() && n > 0 && sx >= 0) {
            const i64 whole = static_cast<i64>(std::floor(sx));
            if (cTo - 1 + whole < 2147483647 && columnsStepByOne(cTo - 1, sx, whole)) {
                // A new cell row, or a map that the scanline function may have changed: look the cells up again.
                if (scanlineFunc || cy != cachedRow || n != cachedSize) {
                    cached.assign(static_cast<std::size_t>(hTiles), Decoded{});
                    cachedRow = scanlineFunc ? -1 : cy;
                    cachedSize = n;
                    if (scanlineFunc) tables = ByteTables{};
                }
                std::array<std::uint8_t, 1024> line;
                i64 srcX = cFrom + whole;
                int px = static_cast<int>(srcX % n);
                int cx = static_cast<int>(srcX / n);
                if (cx >= hTiles) cx = static_cast<int>(cx % hTiles);
                for (i64 c = cFrom; c < cTo;) {
                    // The line goes out in pieces as long as the buffer.
                    const i64 pieceEnd = std::min<i64>(cTo, c + static_cast<i64>(line.size()));
                    const i64 pieceStart = c;
                    while (c < pieceEnd) {
                        const int len = static_cast<int>(std::min<i64>(n - px, pieceEnd - c));
                        Decoded& d = cached[static_cast<std::size_t>(cx)];
                        if (d.kind == Decoded::UNKNOWN) {
                            const TilemapCell* cell = static_cast<std::size_t>(cx) < row.size()
                                                          ? row[static_cast<std::size_t>(cx)].get()
                                                          : nullptr;
                            d = decode(m, cell, numTiles, tables);
                        }
                        putRun(fb, d, tables, n, px, py, len, line.data() + (c - pieceStart), static_cast<int>(x + c),
                               ty);
                        c += len;
                        px += len;
                        if (px == n) {
                            px = 0;
                            if (++cx == hTiles) cx = 0;
                        }
                    }
                    fb.writeBlock(static_cast<int>(x + pieceStart), ty, static_cast<int>(pieceEnd - pieceStart), 1,
                                  line.data(), 0, 1);
                }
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
    }
}

} // namespace qub::tiles
