/*
 * Reads and writes the 16-byte frame header field by field, refusing a wrong magic number on read.
 */
#include "ase/FrameHeader.hpp"

#include "qub/Error.hpp"
#include "qub/data/BytesInput.hpp"

#include <cstdio>

namespace ase {

FrameHeader FrameHeader::fromBytes(std::span<const std::uint8_t> bytes) {
    qub::data::BytesInput in(bytes);
    FrameHeader h;
    // Read in file order: size, magic, old count, duration, two reserved bytes, then the 32-bit
    // count, sixteen bytes in all.
    h.size = in.readI32();
    h.magic = in.readU16();
    if (h.magic != MAGIC) throw qub::Error("Invalid frame header magic number (should be 0xF1FA)");
    h.oldNumChunks = in.readU16();
    h.duration = in.readU16();
    // Two reserved bytes, written back as zeros.
    in.skip(2);
    h.numChunks = in.readI32();
    return h;
}

void FrameHeader::write(qub::data::BytesOutput& out) {
    out.writeI32(size);
    out.writeU16(magic);
    out.writeU16(oldNumChunks);
    out.writeU16(duration);
    out.writeU8(0), out.writeU8(0);
    out.writeI32(numChunks);
}

std::string FrameHeader::toString() const {
    char hex[16];
    // The magic as four upper-case hex digits: 0xF1FA prints F1FA.
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(magic));
    return "FrameHeader:\n  size: " + std::to_string(size) + "\n  magic: " + hex +
           "\n  oldNumChunks: " + std::to_string(oldNumChunks) + "\n  duration: " + std::to_string(duration) +
           "\n  numChunks: " + std::to_string(numChunks);
}

} // namespace ase
