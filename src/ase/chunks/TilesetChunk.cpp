/*
 * Reads and writes a tileset chunk's payload: fixed fields, then 14 reserved bytes, the name, and
 * two optional sections chosen by flag bits. fromBytes, getSizeWithoutHeader and write must follow
 * the same layout, since the size is computed apart from the writing.
 */
#include "ase/chunks/TilesetChunk.hpp"

#include "ase/types/AseIO.hpp"

namespace ase::chunks {

std::shared_ptr<TilesetChunk> TilesetChunk::fromBytes(std::span<const std::uint8_t> payload) {
    qub::data::BytesInput in(payload);
    auto c = std::make_shared<TilesetChunk>();
    c->id = in.readI32();
    c->flags = in.readI32();
    c->numTiles = in.readI32();
    c->width = in.readU16();
    c->height = in.readU16();
    c->baseIndex = in.readI16();
    // These 14 bytes are reserved; they are skipped here and written back as zeros.
    in.skip(14);
    c->name = types::readAseString(in);
    // The two external IDs take 8 bytes and are present only when this bit is set.
    if (c->flags & EXTERNAL_FILE) {
        c->externalFileID = in.readI32();
        c->externalTilesetID = in.readI32();
    }
    if (c->flags & EMBEDDED_TILES) {
        c->compressedDataLength = in.readI32();
        c->compressedTilesetImage = in.readBytes(c->compressedDataLength); // negative: "Out of bounds"
    }
    return c;
}

int TilesetChunk::getSizeWithoutHeader() const {
    // 32 fixed bytes are 4+4+4 for id, flags and numTiles, 2+2+2 for width, height and baseIndex,
    // and 14 reserved; a name "ab" adds 4, giving 36.
    int size = 32 + types::aseStringSize(name);
    if (flags & EXTERNAL_FILE) size += 8;
    // The 4-byte length always follows this bit; a missing image counts as 0 bytes after it.
    if (flags & EMBEDDED_TILES)
        size += 4 + static_cast<int>(compressedTilesetImage ? compressedTilesetImage->size() : 0);
    return size;
}

void TilesetChunk::write(qub::data::BytesOutput& out) {
    writeHeaderBytes(out);
    out.writeI32(id);
    out.writeI32(flags);
    out.writeI32(numTiles);
    out.writeU16(width);
    out.writeU16(height);
    out.writeI16(baseIndex);
    for (int i = 0; i < 14; ++i) out.writeU8(0);
    types::writeAseString(out, name);
    if (flags & EXTERNAL_FILE) {
        out.writeI32(externalFileID);
        out.writeI32(externalTilesetID);
    }
    if (flags & EMBEDDED_TILES) {
        // The length is that of the image actually written, so the two never disagree.
        const std::span<const std::uint8_t> image = compressedTilesetImage
                                                        ? std::span<const std::uint8_t>(*compressedTilesetImage)
                                                        : std::span<const std::uint8_t>();
        compressedDataLength = static_cast<int>(image.size());
        out.writeI32(compressedDataLength);
        out.writeBytes(image);
    }
}

} // namespace ase::chunks
