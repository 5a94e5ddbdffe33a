// Any bytes through the Aseprite converters (sprites, tile set and tile map), and what they make
// through the ROM's decoders. A qub::Error is a clean refusal; anything else is a bug.
#include "qub/Error.hpp"
#include "qub/Trace.hpp"
#include "qub/rom/SpriteChunk.hpp"
#include "qub/rom/TilemapChunk.hpp"
#include "qub/rom/TilesetChunk.hpp"
#include "qub/rom/converters/sprites/aseprite/Converter.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

// Traces of unknown or odd input would be written for nearly every run and slow the fuzzer down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qub::setTracing(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        qub::rom::converters::sprites::aseprite::Converter sprites;
        sprites.addSprites(bytes, "f");
        for (const auto& chunk : sprites.getChunks())
            (void)std::static_pointer_cast<qub::rom::SpriteChunk>(chunk)->getSprite();
    } catch (const qub::Error&) {
    }
    try {
        const qub::rom::TilemapChunkPair pair = qub::rom::TilemapChunk::fromAseprite(bytes, "f");
        (void)pair.tilemapChunk->getTilemap(pair.tilesetChunk->getTileset());
    } catch (const qub::Error&) {
    }
    return 0;
}
