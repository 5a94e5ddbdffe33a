/*
 * Moves the six-byte chunk header: a signed 32-bit total size, header included, followed by a
 * 16-bit type code; toBytes passes write to types::serialize.
 */
#include "ase/chunks/ChunkHeader.hpp"

#include "ase/types/Serializable.hpp"
#include "qub/data/BytesInput.hpp"

namespace ase::chunks {

ChunkHeader ChunkHeader::fromBytes(std::span<const std::uint8_t> bytes) {
    qub::data::BytesInput in(bytes);
    ChunkHeader h;
    h.size = in.readI32();
    h.type = in.readU16();
    return h;
}

void ChunkHeader::write(qub::data::BytesOutput& out) const {
    out.writeI32(size);
    out.writeU16(type);
}

std::vector<std::uint8_t> ChunkHeader::toBytes(qub::data::BytesOutput* out) const {
    return types::serialize(out, [this](qub::data::BytesOutput& o) { write(o); });
}

} // namespace ase::chunks
