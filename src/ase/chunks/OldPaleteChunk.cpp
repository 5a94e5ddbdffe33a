/*
 * Reads and writes the old palette payload: a WORD packet count, then per packet a skip byte, a
 * count byte and that many RGB triplets, where a count byte of 0 means 256. write recomputes
 * numPackets and each numColors from the vectors, so edits to the lists need no extra bookkeeping.
 */
#include "ase/chunks/OldPaleteChunk.hpp"

#include "qub/Error.hpp"
#include "qub/data/BytesInput.hpp"

namespace ase::chunks {

std::shared_ptr<OldPaleteChunk> OldPaleteChunk::fromBytes(std::span<const std::uint8_t> payload) {
    qub::data::BytesInput in(payload);
    auto c = std::make_shared<OldPaleteChunk>();
    c->numPackets = in.readU16();
    // Each packet needs at least its two leading bytes, so a count the payload cannot hold fails
    // before reserve.
    in.require(static_cast<std::int64_t>(c->numPackets) * 2);
    c->packets.reserve(static_cast<std::size_t>(c->numPackets));
    for (int p = 0; p < c->numPackets; ++p) {
        OldPalettePacket packet;
        packet.skipEntries = in.readU8();
        packet.numColors = in.readU8();
        // A count byte of 0 reads 256 triplets, 768 bytes.
        const int n = packet.numColors == 0 ? 256 : packet.numColors;
        in.require(static_cast<std::int64_t>(n) * 3);
        packet.colors.resize(static_cast<std::size_t>(n));
        for (auto& color : packet.colors) {
            color.red = in.readU8();
            color.green = in.readU8();
            color.blue = in.readU8();
        }
        c->packets.push_back(std::move(packet));
    }
    return c;
}

int OldPaleteChunk::getSizeWithoutHeader() const {
    int size = 2;
    for (const auto& p : packets) size += 2 + 3 * static_cast<int>(p.colors.size());
    return size;
}

void OldPaleteChunk::write(qub::data::BytesOutput& out) {
    writeHeaderBytes(out);
    // The counts are written from the lists, so that they always match the colours that follow.
    numPackets = static_cast<int>(packets.size());
    out.writeU16(numPackets);
    for (auto& p : packets) {
        const auto n = p.colors.size();
        // A count byte can only say 1 to 256, so an empty or oversized packet is refused.
        if (n == 0 || n > 256) throw qub::Error(qub::VALUE_OUT_OF_RANGE);
        p.numColors = n == 256 ? 0 : static_cast<int>(n);
        out.writeU8(p.skipEntries);
        out.writeU8(p.numColors);
        for (const auto& color : p.colors) {
            out.writeU8(color.red);
            out.writeU8(color.green);
            out.writeU8(color.blue);
        }
    }
}

} // namespace ase::chunks
