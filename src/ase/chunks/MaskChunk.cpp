#include "ase/chunks/MaskChunk.hpp"

#include "qub/data/BytesInput.hpp"

namespace ase::chunks {

std::shared_ptr<MaskChunk> MaskChunk::fromBytes(std::span<const std::uint8_t> payload) {
    qub::data::BytesInput in(payload);
    auto c = std::make_shared<MaskChunk>();
    c->xPosition = in.readI16();
    c->yPosition = in.readI16();
    c->width = in.readU16();
    c->height = in.readU16();
    in.skip(8);
    return c; // the mask's name and bitmap are not kept
}

} // namespace ase::chunks
