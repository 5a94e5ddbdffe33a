// Tile pixels: fills, single writes and block copies out of larger pictures, all bounds-checked.
#include "qub/tiles/Tile.hpp"

#include "qub/Error.hpp"

#include <algorithm>
#include <cstring>

namespace qub::tiles {

namespace {

// Non-positive sizes give an empty area, so the default buffer and fill touch nothing instead of
// multiplying a negative size.
std::size_t area(int size) { return size > 0 ? static_cast<std::size_t>(size) * static_cast<std::size_t>(size) : 0; }

} // namespace

Tile::Tile(int size, std::shared_ptr<Buffer> indecies)
    : size(size), indecies(indecies ? std::move(indecies) : std::make_shared<Buffer>(area(size), 0)) {}

void Tile::fill(int index) {
    // Bounded by the buffer's own length too, since a buffer passed in may be shorter than size x
    // size.
    const std::size_t n = std::min(area(size), indecies->size());
    std::fill(indecies->begin(), indecies->begin() + static_cast<std::ptrdiff_t>(n), static_cast<std::uint8_t>(index));
}

void Tile::setIndex(int x, int y, int index) {
    if (x < 0 || y < 0 || x >= size || y >= size) return;
    // Row-major offset: (3, 2) on an 8-pixel tile is byte 3 + 2 * 8 = 19.
    const std::size_t at = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(size);
    if (at < indecies->size()) (*indecies)[at] = static_cast<std::uint8_t>(index);
}

int Tile::getIndex(int x, int y) const noexcept {
    if (x < 0 || y < 0 || x >= size || y >= size) return 0;
    const std::size_t at = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(size);
    return at < indecies->size() ? (*indecies)[at] : 0;
}

void Tile::yank(std::span<const std::uint8_t> source, int stride, int x, int y) {
    // Offsets are computed in 64 bits so that y * stride cannot overflow before the bounds test.
    const std::int64_t n = size;
    for (std::int64_t r = 0; r < n; ++r) {
        const std::int64_t from = x + (y + r) * static_cast<std::int64_t>(stride);
        const std::int64_t to = r * n;
        if (from < 0 || from + n > static_cast<std::int64_t>(source.size()) ||
            to + n > static_cast<std::int64_t>(indecies->size())) {
            throw Error(OUT_OF_BOUNDS);
        }
        std::memcpy(indecies->data() + to, source.data() + from, static_cast<std::size_t>(n));
    }
}

} // namespace qub::tiles
