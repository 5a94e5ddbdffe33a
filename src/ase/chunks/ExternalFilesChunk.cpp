/*
 * Reads and writes the external-files payload: a 32-bit entry count, eight reserved bytes, then
 * per entry an id, a type byte, seven reserved bytes and a name string. On writing, the count
 * comes from the entry list, not from numEntries.
 */
#include "ase/chunks/ExternalFilesChunk.hpp"

#include "ase/types/AseIO.hpp"

namespace ase::chunks {

std::shared_ptr<ExternalFilesChunk> ExternalFilesChunk::fromBytes(std::span<const std::uint8_t> payload) {
    qub::data::BytesInput in(payload);
    auto c = std::make_shared<ExternalFilesChunk>();
    c->numEntries = in.readI32();
    in.skip(8);
    if (c->numEntries > 0) {
        // Checking the minimum bytes first makes a huge count fail before reserve allocates for
        // it; a zero or negative count reads no entries.
        in.require(static_cast<std::int64_t>(c->numEntries) * 14); // an entry is at least 14 bytes
        c->entries.reserve(static_cast<std::size_t>(c->numEntries));
    }
    for (int i = 0; i < c->numEntries; ++i) {
        ExternalFileEntry e;
        e.id = in.readI32();
        e.type = in.readU8();
        in.skip(7);
        e.fileName = types::readAseString(in);
        c->entries.push_back(std::move(e));
    }
    return c;
}

int ExternalFilesChunk::getSizeWithoutHeader() const {
    int size = 12;
    // One entry named a.ase gives 12 + 14 + 5 = 31.
    for (const auto& e : entries) size += 14 + static_cast<int>(e.fileName.size());
    return size;
}

void ExternalFilesChunk::write(qub::data::BytesOutput& out) {
    writeHeaderBytes(out);
    numEntries = static_cast<int>(entries.size());
    out.writeI32(numEntries);
    for (int i = 0; i < 8; ++i) out.writeU8(0);
    for (const auto& e : entries) {
        out.writeI32(e.id);
        out.writeU8(e.type);
        for (int i = 0; i < 7; ++i) out.writeU8(0);
        types::writeAseString(out, e.fileName);
    }
}

} // namespace ase::chunks
