#include "qub/rom/TilemapChunk.hpp"

#include "qub/Error.hpp"
#include "qub/data/BytesInput.hpp"
#include "qub/tiles/Tilemap.hpp"

namespace qub::rom {

namespace {
constexpr std::int64_t CELL_BYTES = 5;
}

std::shared_ptr<tiles::Tilemap> TilemapChunk::getTilemap(std::shared_ptr<tiles::Tileset> tileset) const {
    data::BytesInput in(*data);
    in.skip(in.readU8()); // the tile set's name, written for tools; the reader goes by the chunk's name
    const std::int32_t width = in.readI32();
    const std::int32_t height = in.readI32();
    if (width < 0 || height < 0) throw Error(OUT_OF_BOUNDS);
    // A map of no columns takes no bytes but still one row per line: refuse it rather than allocate them.
    if (width == 0 && height > 0) throw Error("Invalid tile map size: 0 x " + std::to_string(height));
    // Width × height alone fits 64 bits; compare cells with what the bytes can hold so the product never overflows.
    if (static_cast<std::int64_t>(width) * height > static_cast<std::int64_t>(in.remaining()) / CELL_BYTES)
        throw Error(UNEXPECTED_END);

    auto map = std::make_shared<tiles::Tilemap>(std::move(tileset), width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int index = in.readU16();
            // A flag is set only by the exact value 1.
            const bool flipX = in.readU8() == 1;
            const bool flipY = in.readU8() == 1;
            const bool rot90cw = in.readU8() == 1;
            map->set(x, y, index, flipX, flipY, rot90cw);
        }
    }
    return map;
}

} // namespace qub::rom
