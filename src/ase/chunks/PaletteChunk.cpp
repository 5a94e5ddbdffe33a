#include "ase/chunks/PaletteChunk.hpp"

#include "qub/Error.hpp"

namespace ase::chunks {

namespace {
// Every index of the range needs an entry to be written; a hole is a clear error, not a crash.
const PaletteEntry& entryAt(const std::map<int, PaletteEntry>& entries, int i) {
    const auto it = entries.find(i);
    if (it == entries.end()) throw qub::Error("Palette has no entry " + std::to_string(i));
    return it->second;
}
} // namespace

void PaletteChunk::addEntry(PaletteEntry entry) {
    lastColorIndex += 1;
    entries[lastColorIndex] = std::move(entry);
    paletteSize += 1;
}

std::shared_ptr<PaletteChunk> PaletteChunk::fromBytes(std::span<const std::uint8_t> payload) {
    qub::data::BytesInput in(payload);
    auto c = std::make_shared<PaletteChunk>();
    c->paletteSize = in.readI32();
    c->firstColorIndex = in.readI32();
    c->lastColorIndex = in.readI32();
    in.skip(8);
    if (c->lastColorIndex >= c->firstColorIndex) {
        // Each entry takes at least six bytes: a range the payload cannot hold is refused at once.
        const std::int64_t count = static_cast<std::int64_t>(c->lastColorIndex) - c->firstColorIndex + 1;
        in.require(count * PaletteEntry::SIZE);
        for (std::int64_t i = c->firstColorIndex; i <= c->lastColorIndex; ++i)
            c->entries[static_cast<int>(i)] = PaletteEntry::read(in);
    }
    return c;
}

int PaletteChunk::getSizeWithoutHeader() const {
    int size = 20;
    for (std::int64_t i = firstColorIndex; i <= lastColorIndex; ++i) {
        const auto it = entries.find(static_cast<int>(i));
        size += it == entries.end() ? PaletteEntry::SIZE : it->second.byteSize();
    }
    return size;
}

void PaletteChunk::write(qub::data::BytesOutput& out) {
    writeHeaderBytes(out);
    out.writeI32(paletteSize);
    out.writeI32(firstColorIndex);
    out.writeI32(lastColorIndex);
    for (int i = 0; i < 8; ++i) out.writeU8(0);
    for (std::int64_t i = firstColorIndex; i <= lastColorIndex; ++i) entryAt(entries, static_cast<int>(i)).write(out);
}

} // namespace ase::chunks
