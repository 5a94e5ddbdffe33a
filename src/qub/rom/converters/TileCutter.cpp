// The grid starts at the canvas's top-left corner; pixels right of the last whole column and
// below the last whole row belong to no tile.
#include "qub/rom/converters/TileCutter.hpp"

#include "qub/data/BytesOutput.hpp"

#include <algorithm>
#include <cstring>

namespace qub::rom::converters {

// Only whole tiles count: a 100-pixel-wide canvas with 16-pixel tiles gives 100 / 16 = 6 columns
// and 4 uncut pixels. A tile size of 0 gives 0 instead of dividing by zero.
TileCutter::TileCutter(std::span<const std::uint8_t> canvas, int width, int height, int tileWidth, int tileHeight)
    : _canvas(canvas), _width(width), _tileWidth(tileWidth), _tileHeight(tileHeight),
      _columns(tileWidth > 0 ? width / tileWidth : 0), _rows(tileHeight > 0 ? height / tileHeight : 0) {}

// Copies one tile row at a time. For 8 × 8 tiles on a 32-wide canvas, tile (2, 1) starts at (1 ×
// 8) × 32 + 2 × 8 = 272. Indexes are not checked, so column and row must be below columns() and
// rows().
void TileCutter::cut(int column, int row, std::vector<std::uint8_t>& tile) const {
    const std::size_t tw = static_cast<std::size_t>(_tileWidth);
    tile.resize(tw * static_cast<std::size_t>(_tileHeight));
    for (int k = 0; k < _tileHeight; ++k) {
        const std::size_t src = static_cast<std::size_t>(row * _tileHeight + k) * static_cast<std::size_t>(_width) +
                                static_cast<std::size_t>(column) * tw;
        std::memcpy(tile.data() + static_cast<std::size_t>(k) * tw, _canvas.data() + src, tw);
    }
}

// Empty means every pixel is index 0; a zero-length tile counts as empty.
bool TileCutter::isEmpty(std::span<const std::uint8_t> tile) {
    return std::all_of(tile.begin(), tile.end(), [](std::uint8_t b) { return b == 0; });
}

std::vector<std::uint8_t> TileCutter::tilesetPayload(int tileWidth, int tileHeight,
                                                     std::span<const std::uint8_t> tiles) {
    const std::size_t tileBytes = static_cast<std::size_t>(tileWidth) * static_cast<std::size_t>(tileHeight);
    data::BytesOutput out;
    out.writeU8(tileWidth);
    out.writeU8(tileHeight);
    out.writeI32(tileBytes == 0 ? 0 : static_cast<std::int64_t>(tiles.size() / tileBytes));
    out.writeBytes(tiles);
    return out.take();
}

} // namespace qub::rom::converters
