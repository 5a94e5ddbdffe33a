#include "ase/chunks/TagsChunk.hpp"

#include "ase/types/AseIO.hpp"

#include <algorithm>

namespace ase::chunks {

namespace {
constexpr int RECORD_SIZE = 19; // a tag record without its name's bytes
}

std::shared_ptr<TagsChunk> TagsChunk::fromBytes(std::span<const std::uint8_t> payload) {
    qub::data::BytesInput in(payload);
    auto c = std::make_shared<TagsChunk>();
    c->numTags = in.readU16();
    in.skip(8);
    in.require(static_cast<std::int64_t>(c->numTags) * RECORD_SIZE);
    c->tags.reserve(static_cast<std::size_t>(c->numTags));
    for (int i = 0; i < c->numTags; ++i) {
        TagEntry t;
        t.fromFrame = in.readU16();
        t.toFrame = in.readU16();
        t.animDirection = in.readU8();
        const auto r = in.readSpan(8);
        std::copy(r.begin(), r.end(), t.reserved.begin());
        t.tagColor = types::readI24(in);
        t.extraByte = in.readU8();
        t.tagName = types::readAseString(in);
        c->tags.push_back(std::move(t));
    }
    return c;
}

int TagsChunk::getSizeWithoutHeader() const {
    int size = 10;
    for (const auto& t : tags) size += RECORD_SIZE + static_cast<int>(t.tagName.size());
    return size;
}

void TagsChunk::write(qub::data::BytesOutput& out) {
    writeHeaderBytes(out);
    // The count is that of the records written, so the chunk never claims more or fewer tags.
    numTags = static_cast<int>(tags.size());
    out.writeU16(numTags);
    for (int i = 0; i < 8; ++i) out.writeU8(0);
    for (const auto& t : tags) {
        out.writeU16(t.fromFrame);
        out.writeU16(t.toFrame);
        out.writeU8(t.animDirection);
        // Only the first two of the eight bytes mean something (the repeat count); the rest are
        // reserved and written as zeros, whatever a file held there.
        out.writeU8(t.reserved[0]);
        out.writeU8(t.reserved[1]);
        for (int i = 2; i < 8; ++i) out.writeU8(0);
        types::writeI24(out, t.tagColor);
        out.writeU8(t.extraByte);
        types::writeAseString(out, t.tagName);
    }
}

} // namespace ase::chunks
