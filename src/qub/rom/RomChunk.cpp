/*
 * Holds the common chunk record and its wire form: a U8 kind, a U8 name length, the name, an I32
 * payload length, then the payload. read builds the subclass that matches the kind code, so
 * RomReader can cast by chunkType; write emits the same layout, so its output reads back.
 */
#include "qub/rom/RomChunk.hpp"

#include "qub/Error.hpp"
#include "qub/data/BytesInput.hpp"
#include "qub/data/BytesOutput.hpp"
#include "qub/rom/AudioSampleChunk.hpp"
#include "qub/rom/DataChunk.hpp"
#include "qub/rom/FontChunk.hpp"
#include "qub/rom/SpriteChunk.hpp"
#include "qub/rom/TilemapChunk.hpp"
#include "qub/rom/TilesetChunk.hpp"

#include <limits>
#include <utility>

namespace qub::rom {

RomChunk::RomChunk(int chunkType, std::string name, std::vector<std::uint8_t> data)
    : chunkType(chunkType), name(std::move(name)), data(std::make_shared<std::vector<std::uint8_t>>(std::move(data))) {}

// A null buffer becomes an empty one, so data is never null, and write and the decoders
// dereference it without a check.
RomChunk::RomChunk(int chunkType, std::string name, Bytes data)
    : chunkType(chunkType), name(std::move(name)),
      data(data ? std::move(data) : std::make_shared<std::vector<std::uint8_t>>()) {}

std::shared_ptr<RomChunk> RomChunk::read(data::BytesInput& input) {
    const int type = input.readU8();
    const int nameLength = input.readU8();
    std::string name = input.readString(nameLength);
    const std::int32_t dataLength = input.readI32();
    // readBytes checks the length against what remains before it allocates.
    std::vector<std::uint8_t> payload = input.readBytes(dataLength);
    // The codes match each subclass's CHUNK_TYPE. An unknown kind yields null only after its
    // payload is read, so the next chunk starts in the right place.
    switch (type) {
    case 1:
        return std::make_shared<TilesetChunk>(std::move(name), std::move(payload));
    case 2:
        return std::make_shared<TilemapChunk>(std::move(name), std::move(payload));
    case 3:
        return std::make_shared<SpriteChunk>(std::move(name), std::move(payload));
    case 4:
        return std::make_shared<FontChunk>(std::move(name), std::move(payload));
    case 5:
        return std::make_shared<DataChunk>(std::move(name), std::move(payload));
    case 6:
        return std::make_shared<AudioSampleChunk>(std::move(name), std::move(payload));
    default:
        return nullptr;
    }
}

void RomChunk::write(data::BytesOutput& output) const {
    // chunkType is a public field; keeping it within 1..6 means read never returns null for what
    // was written.
    if (chunkType < 1 || chunkType > 6) throw Error("Invalid chunk type: " + std::to_string(chunkType));
    if (name.size() > 255) throw Error(VALUE_OUT_OF_RANGE);
    if (data->size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw Error(VALUE_OUT_OF_RANGE);
    output.writeU8(chunkType);
    output.writeU8(static_cast<std::int64_t>(name.size()));
    output.writeString(name);
    output.writeI32(static_cast<std::int64_t>(data->size()));
    output.writeBytes(*data);
}

} // namespace qub::rom
