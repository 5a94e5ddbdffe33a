#include "qub/rom/TilesetChunk.hpp"

#include "qub/Error.hpp"
#include "qub/data/BytesInput.hpp"
#include "qub/tiles/Tileset.hpp"

namespace qub::rom {

std::shared_ptr<tiles::Tileset> TilesetChunk::getTileset() const {
    data::BytesInput in(*data);
    const int tileWidth = in.readU8();
    const int tileHeight = in.readU8();
    const std::int32_t tileCount = in.readI32();
    if (tileCount < 0) throw Error(OUT_OF_BOUNDS);
    // Tiles of edge 0 take no bytes, so a count alone could make billions of them.
    if (tileCount > 0 && tileWidth == 0) throw Error("Invalid tile size 0 for " + std::to_string(tileCount) + " tiles");
    const std::int64_t tileBytes = static_cast<std::int64_t>(tileWidth) * tileHeight;
    in.require(tileBytes * tileCount);

    auto tileset = std::make_shared<tiles::Tileset>(tileWidth, 16, 16);
    // Only a count bounded by the bytes above is reserved for; tiles of no bytes fail at the first one.
    if (tileBytes > 0) tileset->tiles.reserve(static_cast<std::size_t>(tileCount));
    for (std::int32_t i = 0; i < tileCount; ++i) tileset->createTile(in.readBytes(tileBytes));
    return tileset;
}

} // namespace qub::rom
