// A renderable grid of cells naming tiles of a tile set, with flips, rotation and colour maps, drawn with a
// scroll that wraps around the map in both directions and an optional per-line callback.
#pragma once

#include "qub/ColorMap.hpp"
#include "qub/display/Renderable.hpp"
#include "qub/tiles/TilemapCell.hpp"
#include "qub/tiles/Tileset.hpp"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qub::display {
class FrameBuffer;
}

namespace qub::tiles {

class Tilemap : public display::Renderable {
  public:
    // Replaces the horizontal and/or vertical scroll for the current line and every later line of a draw.
    using ScrollSetter = std::function<void(std::optional<double>, std::optional<double>)>;
    // Called with the line within the drawn region, before that line's pixels.
    using ScanlineFunc = std::function<void(int, const ScrollSetter&)>;

    // An absent colour map becomes a new, empty one. Negative sizes are taken as 0.
    Tilemap(std::shared_ptr<Tileset> tileset, int hTiles, int vTiles, std::optional<ColorMap> colorMap = std::nullopt);
    ~Tilemap() override = default;

    Tilemap(const Tilemap&) = delete;
    Tilemap& operator=(const Tilemap&) = delete;

    // Row y holds the cells of line y. A row may be shorter than hTiles (a map made wider, or a row not yet
    // written): the missing cells are empty. Use get / place rather than indexing it.
    std::vector<std::vector<std::shared_ptr<TilemapCell>>> map;
    std::shared_ptr<Tileset> tileset;
    int hTiles = 0;
    int vTiles = 0;
    ScanlineFunc scanlineFunc;
    // Recolours every cell without a colour map of its own; drawing treats nullopt as none.
    std::optional<ColorMap> colorMap;
    // When set, a cell with tile number n shows tile indexMap[n - 1] (no tile when that is no position).
    std::optional<std::vector<int>> indexMap;
    double scrollX = 0;
    double scrollY = 0;

    [[nodiscard]] int tileSize() const noexcept { return tileset ? tileset->tileSize : 0; }
    [[nodiscard]] int pixelWidth() const noexcept { return tileSize() * hTiles; }
    [[nodiscard]] int pixelHeight() const noexcept { return tileSize() * vTiles; }
    [[nodiscard]] int get_pixelWidth() const noexcept { return pixelWidth(); }
    [[nodiscard]] int get_pixelHeight() const noexcept { return pixelHeight(); }

    [[nodiscard]] bool inBounds(int x, int y) const noexcept { return x >= 0 && x < hTiles && y >= 0 && y < vTiles; }

    // The stored record itself; null outside the grid or for an empty cell.
    [[nodiscard]] std::shared_ptr<TilemapCell> get(int x, int y) const noexcept;

    void set(int x, int y, int index, bool flipX = false, bool flipY = false, bool rot90cw = false,
             std::optional<ColorMap> colorMap = std::nullopt, std::any data = {});
    // Stores the record itself. Throws "Out of tile map bounds (col: x, line: y, size: w x h)" outside the grid.
    void place(int x, int y, std::shared_ptr<TilemapCell> cell);
    // Outside the grid: nothing.
    void empty(int x, int y);
    // Sets the tile number of every record; empty cells stay empty.
    void fill(int index);
    virtual void clear();
    // Rows that exist keep their cells (also those beyond a smaller width); dropped rows are lost.
    void resize(int hTiles, std::optional<int> vTiles = std::nullopt);
    // Same tile set, size and colour-map object; new records with the same fields; empty cells stay empty.
    // No scroll, index map or scanline function.
    [[nodiscard]] std::shared_ptr<Tilemap> clone() const;

    // The index the cell (x, y) shows at pixel (px, py) of its tile, before colour maps; 0 when the cell is
    // empty, names no tile, or the pixel lies outside the tile.
    [[nodiscard]] int readTilePixel(int x, int y, int px, int py) const noexcept;

    void render(display::FrameBuffer& frameBuffer) override;

    // Draws a width x height region of the map's endlessly repeated picture with its top-left corner at (x, y).
    // Width and height default to the frame buffer's. wrap has no effect: the map always repeats and the
    // target is always clipped. Throws "Mod by 0 Error." for a tile size of 0.
    static void drawTilemap(display::FrameBuffer& frameBuffer, const Tilemap& map, int x = 0, int y = 0,
                            std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt,
                            double scrollX = 0, double scrollY = 0, bool wrap = true,
                            const ScanlineFunc& scanlineFunc = nullptr);

  private:
    // The tile a cell's number shows after the index map, or null.
    [[nodiscard]] const Tile* shownTile(const TilemapCell& cell) const noexcept;
};

} // namespace qub::tiles
