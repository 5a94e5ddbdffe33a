// Cutting a canvas of palette indices into tiles and writing the tile-set payload, shared by the
// Aseprite and PNG tile-set factories and the tile-map factory.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qub::rom::converters {

class TileCutter {
  public:
    // A canvas of width x height indices, row by row; the tile size is checked by the caller.
    TileCutter(std::span<const std::uint8_t> canvas, int width, int height, int tileWidth, int tileHeight);

    [[nodiscard]] int columns() const { return _columns; }
    [[nodiscard]] int rows() const { return _rows; }
    // Copies the tile at (column, row) of the grid into `tile` (tileWidth * tileHeight bytes).
    void cut(int column, int row, std::vector<std::uint8_t>& tile) const;

    [[nodiscard]] static bool isEmpty(std::span<const std::uint8_t> tile);
    // U8 tile width, U8 tile height, I32 count, then the tiles (each tileWidth * tileHeight bytes).
    [[nodiscard]] static std::vector<std::uint8_t> tilesetPayload(int tileWidth, int tileHeight,
                                                                  std::span<const std::uint8_t> tiles);

  private:
    std::span<const std::uint8_t> _canvas;
    int _width;
    int _tileWidth;
    int _tileHeight;
    int _columns;
    int _rows;
};

} // namespace qub::rom::converters
