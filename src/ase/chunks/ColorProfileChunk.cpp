/*
 * Reads and writes the colour-profile payload, whose length depends on the profile type: 16 fixed
 * bytes, plus a 32-bit length and the ICC bytes only when the type is EMBEDDED_ICC.
 */
#include "ase/chunks/ColorProfileChunk.hpp"

#include "ase/types/AseIO.hpp"

namespace ase::chunks {

std::shared_ptr<ColorProfileChunk> ColorProfileChunk::fromBytes(std::span<const std::uint8_t> payload) {
    qub::data::BytesInput in(payload);
    auto c = std::make_shared<ColorProfileChunk>();
    c->colorProfileType = in.readU16();
    c->flags = in.readU16();
    c->gamma = types::readFixed(in);
    in.skip(8);
    if (c->colorProfileType == EMBEDDED_ICC) {
        const int length = in.readI32();
        c->iccProfileData = in.readBytes(length);
    }
    return c;
}

int ColorProfileChunk::getSizeWithoutHeader() const {
    // An embedded profile of 3000 bytes gives 20 + 3000 = 3020; any other type gives 16, whatever
    // iccProfileData holds.
    if (colorProfileType != EMBEDDED_ICC) return 16;
    return 20 + static_cast<int>(iccProfileData ? iccProfileData->size() : 0);
}

void ColorProfileChunk::write(qub::data::BytesOutput& out) {
    writeHeaderBytes(out);
    out.writeU16(colorProfileType);
    out.writeU16(flags);
    types::writeFixed(out, gamma);
    for (int i = 0; i < 8; ++i) out.writeU8(0);
    if (colorProfileType == EMBEDDED_ICC) {
        if (!iccProfileData) throw qub::Error("colorProfileType is set to EmbeddedICC but iccProfileData is not set");
        out.writeI32(static_cast<std::int64_t>(iccProfileData->size()));
        out.writeBytes(*iccProfileData);
    }
}

} // namespace ase::chunks
