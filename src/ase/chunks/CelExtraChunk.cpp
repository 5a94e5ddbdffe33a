/*
 * Reads and writes the fixed 36-byte payload of a cel-extra chunk: a flags DWORD, four FIXED
 * values and 16 reserved bytes that are dropped on reading and written back as zeros. fromBytes
 * leaves the header unset for Chunk::fromBytes to fill, while write goes through writeHeaderBytes
 * first.
 */
#include "ase/chunks/CelExtraChunk.hpp"

#include "ase/types/AseIO.hpp"

#include <algorithm>

namespace ase::chunks {

std::shared_ptr<CelExtraChunk> CelExtraChunk::fromBytes(std::span<const std::uint8_t> payload) {
    qub::data::BytesInput in(payload);
    auto c = std::make_shared<CelExtraChunk>();
    c->flags = in.readI32();
    c->preciseXPosition = types::readFixed(in);
    c->preciseYPosition = types::readFixed(in);
    c->widthInSprite = types::readFixed(in);
    c->heightInSprite = types::readFixed(in);
    // The reserved tail is not needed to read the chunk; a shorter one is accepted.
    in.skip(static_cast<std::int64_t>(std::min<std::size_t>(16, in.remaining())));
    return c;
}

void CelExtraChunk::write(qub::data::BytesOutput& out) {
    writeHeaderBytes(out);
    out.writeI32(flags);
    types::writeFixed(out, preciseXPosition);
    types::writeFixed(out, preciseYPosition);
    types::writeFixed(out, widthInSprite);
    types::writeFixed(out, heightInSprite);
    for (int i = 0; i < 16; ++i) out.writeU8(0);
}

std::shared_ptr<CelExtraChunk> CelExtraChunk::clone() const {
    // The copy gets a fresh header of its own; the source's header and user data are not carried
    // over.
    auto c = std::make_shared<CelExtraChunk>(true);
    c->flags = flags;
    c->preciseXPosition = preciseXPosition;
    c->preciseYPosition = preciseYPosition;
    c->widthInSprite = widthInSprite;
    c->heightInSprite = heightInSprite;
    return c;
}

} // namespace ase::chunks
