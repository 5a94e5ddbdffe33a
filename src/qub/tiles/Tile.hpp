// A square picture of palette indices; 0 is transparent when the tile is drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace qub::tiles {

class Tile {
  public:
    using Buffer = std::vector<std::uint8_t>;

    // Keeps the given buffer itself (whoever else holds it sees the tile's changes and the tile sees
    // theirs); without one, size x size zero bytes. The buffer's length is not compared with size.
    explicit Tile(int size, std::shared_ptr<Buffer> indecies = nullptr);
    Tile(int size, Buffer indecies) : Tile(size, std::make_shared<Buffer>(std::move(indecies))) {}

    const int size;
    // Row-major: pixel (x, y) is byte x + y * size. Never null.
    const std::shared_ptr<Buffer> indecies;

    // Every pixel becomes the low 8 bits of index.
    void fill(int index);
    // A position outside the tile (or past the end of a short buffer) is ignored.
    void setIndex(int x, int y, int index);
    // The pixel at (x, y), 0 outside the tile or past the end of its buffer.
    [[nodiscard]] int getIndex(int x, int y) const noexcept;
    // Copies the size x size block with top-left (x, y) out of a picture whose rows are stride bytes long.
    // Throws "Out of bounds" at the first row that does not lie wholly inside the source or the tile;
    // rows before it stay copied.
    void yank(std::span<const std::uint8_t> source, int stride, int x, int y);
};

} // namespace qub::tiles
