/*
 * Holds the shared base of every chunk kind (its header, chained user data and type code) and the
 * dispatch that turns one chunk's bytes into the matching subclass. Chunk::fromBytes cuts the
 * header, hands the rest to that kind's own fromBytes and then stores the read header on the
 * result, so a parsed chunk keeps the size and code it came with. On writing, subclasses call
 * writeHeaderBytes before their payload, which refreshes the size from getSizeWithoutHeader. The
 * base versions of that method and of write only throw.
 */
#include "ase/chunks/Chunk.hpp"

#include "ase/chunks/CelChunk.hpp"
#include "ase/chunks/CelExtraChunk.hpp"
#include "ase/chunks/ColorProfileChunk.hpp"
#include "ase/chunks/ExternalFilesChunk.hpp"
#include "ase/chunks/LayerChunk.hpp"
#include "ase/chunks/MaskChunk.hpp"
#include "ase/chunks/OldPaleteChunk.hpp"
#include "ase/chunks/PaletteChunk.hpp"
#include "ase/chunks/SliceChunk.hpp"
#include "ase/chunks/TagsChunk.hpp"
#include "ase/chunks/TilesetChunk.hpp"
#include "ase/chunks/UserDataChunk.hpp"
#include "qub/Error.hpp"
#include "qub/Trace.hpp"
#include "qub/data/BytesInput.hpp"

#include <cstdio>
#include <string>

namespace ase::chunks {

Chunk::Chunk(bool createHeader, int type) : _typeCode(type) {
    if (createHeader) header = ChunkHeader(type);
}

// A run of user-data chunks is a chain, each holding the next; releasing it link by link keeps
// a long chain from a hostile file from exhausting the stack.
Chunk::~Chunk() {
    std::shared_ptr<Chunk> next = std::move(userData);
    while (next && next.use_count() == 1) next = std::move(next->userData);
}

std::shared_ptr<Chunk> Chunk::fromBytes(std::span<const std::uint8_t> bytes, const ReadContext& context) {
    qub::data::BytesInput in(bytes);
    // A size below six cannot even cover the header; a size of 42, for example, leaves a 36-byte
    // payload, which is what a cel-extra chunk takes.
    const ChunkHeader h = ChunkHeader::fromBytes(in.readSpan(ChunkHeader::BYTE_SIZE));
    if (h.size < ChunkHeader::BYTE_SIZE) throw qub::Error("Invalid chunk size: " + std::to_string(h.size));
    const auto payload = in.readSpan(h.size - ChunkHeader::BYTE_SIZE);

    std::shared_ptr<Chunk> chunk;
    switch (h.type) {
    case OLD_PALETTE_0004:
    case OLD_PALETTE_0011:
        chunk = OldPaleteChunk::fromBytes(payload);
        break;
    case LAYER:
        chunk = LayerChunk::fromBytes(payload);
        break;
    case CEL:
        chunk = CelChunk::fromBytes(payload, context);
        break;
    case CEL_EXTRA:
        chunk = CelExtraChunk::fromBytes(payload);
        break;
    case COLOR_PROFILE:
        chunk = ColorProfileChunk::fromBytes(payload);
        break;
    case EXTERNAL_FILES:
        chunk = ExternalFilesChunk::fromBytes(payload);
        break;
    case MASK:
        chunk = MaskChunk::fromBytes(payload);
        break;
    case TAGS:
        chunk = TagsChunk::fromBytes(payload);
        break;
    case PALETTE:
        chunk = PaletteChunk::fromBytes(payload);
        break;
    case USER_DATA:
        chunk = UserDataChunk::fromBytes(payload);
        break;
    case SLICE:
        chunk = SliceChunk::fromBytes(payload);
        break;
    case TILESET:
        chunk = TilesetChunk::fromBytes(payload);
        break;
    default: {
        // h.type is read as a WORD, so four hex digits and the terminator always fit.
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(h.type));
        QUB_TRACE("ase.chunks.Chunk", "fromBytes", std::string("Unknown chunk type: 0x") + hex);
        return nullptr;
    }
    }
    // Set after parsing, so the chunk keeps the code that was read: an old palette read as 0x0011
    // stays 0x0011, though its constructor's default is 0x0004.
    if (chunk) chunk->header = h;
    return chunk;
}

int Chunk::getSizeWithoutHeader() const {
    throw qub::Error(std::string(className()) + ".getSizeWithoutHeader() is not implemented");
}

void Chunk::writeHeaderBytes(qub::data::BytesOutput& out) {
    // A chunk built without a header gets one here from its own type code.
    if (!header) header = ChunkHeader(_typeCode);
    header->size = getSizeWithoutHeader() + ChunkHeader::BYTE_SIZE;
    header->write(out);
}

void Chunk::write(qub::data::BytesOutput&) {
    const std::string_view name = className();
    const auto dot = name.rfind('.');
    throw qub::Error(std::string(dot == std::string_view::npos ? name : name.substr(dot + 1)) +
                     ".toBytes() is not implemented");
}

} // namespace ase::chunks
