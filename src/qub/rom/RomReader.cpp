// Reads a ROM image: magic, palette, then chunks back to back, each handed to the decoder of its kind.
// Nothing partial is returned: any failure reaches the caller.
#include "qub/Error.hpp"
#include "qub/data/BytesInput.hpp"
#include "qub/data/Zlib.hpp"
#include "qub/rom/AudioSampleChunk.hpp"
#include "qub/rom/DataChunk.hpp"
#include "qub/rom/FontChunk.hpp"
#include "qub/rom/Rom.hpp"
#include "qub/rom/SpriteChunk.hpp"
#include "qub/rom/TilemapChunk.hpp"
#include "qub/rom/TilesetChunk.hpp"

#include <vector>

namespace qub::rom {

namespace {

// A map or font drawn from a tile set that is not (yet) in the image could never be drawn; the image
// is refused so the fault shows at start, not as blank text later.
std::shared_ptr<tiles::Tileset> requireTileset(const Rom::TilesetMap& tilesets, const std::string& setName,
                                               const char* kind, const std::string& chunkName) {
    const auto it = tilesets.find(setName);
    if (it == tilesets.end())
        throw Error(std::string(kind) + " \"" + chunkName + "\" needs the tile set \"" + setName +
                    "\" earlier in the ROM");
    return it->second;
}

} // namespace

std::shared_ptr<Rom> Rom::fromBytes(std::span<const std::uint8_t> bytes, bool compressed) {
    std::vector<std::uint8_t> inflated;
    if (compressed) inflated = data::inflate(bytes);
    const std::span<const std::uint8_t> image = compressed ? std::span<const std::uint8_t>(inflated) : bytes;

    data::BytesInput input(image);
    if (input.readU32() != MAGIC_NUMBER) throw Error("Invalid magic number");

    const int colorCount = input.readU8();
    std::vector<std::uint32_t> colors;
    colors.reserve(static_cast<std::size_t>(colorCount));
    for (int i = 0; i < colorCount; ++i) colors.push_back(input.readU24());

    AudioDataMap audioData;
    SpriteMap sprites;
    TilesetMap tilesets;
    TilemapMap tilemaps;
    FontMap fonts;
    DataMap rawData;

    while (!input.atEnd()) {
        const auto chunk = RomChunk::read(input);
        if (!chunk) continue;
        const std::string& name = chunk->name;
        switch (chunk->chunkType) {
        case TilesetChunk::CHUNK_TYPE:
            tilesets[name] = static_cast<const TilesetChunk&>(*chunk).getTileset();
            break;
        case TilemapChunk::CHUNK_TYPE:
            tilemaps[name] =
                static_cast<const TilemapChunk&>(*chunk).getTilemap(requireTileset(tilesets, name, "Tile map", name));
            break;
        case SpriteChunk::CHUNK_TYPE:
            sprites[name] = static_cast<const SpriteChunk&>(*chunk).getSprite();
            break;
        case FontChunk::CHUNK_TYPE:
            fonts[name] =
                static_cast<const FontChunk&>(*chunk).getFont(requireTileset(tilesets, "font:" + name, "Font", name));
            break;
        case DataChunk::CHUNK_TYPE:
            rawData[name] = static_cast<const DataChunk&>(*chunk).getBytes();
            break;
        case AudioSampleChunk::CHUNK_TYPE:
            audioData[name] = static_cast<const AudioSampleChunk&>(*chunk).getAudio();
            break;
        default:
            break;
        }
    }

    return std::make_shared<Rom>(Palette(colors), std::move(audioData), std::move(tilesets), std::move(tilemaps),
                                 std::move(sprites), std::move(fonts), std::move(rawData));
}

} // namespace qub::rom
