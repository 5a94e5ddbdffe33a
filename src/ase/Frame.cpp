/*
 * Reads one frame's block into a header and a list of chunks, and writes it back the same way.
 * Reading walks the chunks by the size at the front of each, ties user data to the chunk before it
 * and a cel extra to the cel before it, and wraps each cel chunk as a Cel keyed by layer index.
 * The chunk list and its by-type index stay in step only through addChunk and removeChunk.
 */
#include "ase/Frame.hpp"

#include "ase/Ase.hpp"
#include "ase/chunks/CelChunk.hpp"
#include "ase/chunks/UserDataChunk.hpp"
#include "qub/Error.hpp"
#include "qub/data/BytesInput.hpp"

#include <algorithm>
#include <string>

namespace ase {

namespace {
// The little-endian size at the reader's position, without moving it; missing bytes count 0.
std::int32_t peekSize(const qub::data::BytesInput& in, std::span<const std::uint8_t> bytes) {
    std::uint32_t v = 0;
    // Example: bytes 20 00 00 00 at the position give 32; with only 20 01 left, the result is 288.
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t p = in.position() + i;
        if (p < bytes.size()) v |= static_cast<std::uint32_t>(bytes[p]) << (8 * i);
    }
    return static_cast<std::int32_t>(v);
}
} // namespace

Frame::Frame(std::optional<FrameHeader> h, Ase* a) : ase(a), header(h ? *h : FrameHeader()) {}

int Frame::size() const {
    // The 16 header bytes plus each chunk's size, which is what write stores as the frame's size.
    int total = FrameHeader::BYTE_SIZE;
    for (const auto& c : chunks) total += c->size();
    return total;
}

void Frame::addChunk(std::shared_ptr<chunks::Chunk> chunk) {
    // Both the ordered list and the type index get the chunk; removeChunk takes it from both.
    chunkTypes[chunk->type()].push_back(chunk);
    chunks.push_back(std::move(chunk));
}

void Frame::removeChunk(const std::shared_ptr<chunks::Chunk>& chunk) {
    // Matched by pointer, not content; a chunk not in this frame is ignored.
    const auto it = std::find(chunks.begin(), chunks.end(), chunk);
    if (it == chunks.end()) return;
    chunks.erase(it);
    auto& list = chunkTypes[chunk->type()];
    const auto jt = std::find(list.begin(), list.end(), chunk);
    if (jt != list.end()) list.erase(jt);
}

const std::vector<std::shared_ptr<chunks::Chunk>>& Frame::chunksOfType(int type) const {
    // A lasting empty list, so the reference returned for an absent type stays valid.
    static const std::vector<std::shared_ptr<chunks::Chunk>> none;
    const auto it = chunkTypes.find(type);
    return it == chunkTypes.end() ? none : it->second;
}

std::shared_ptr<Cel> Frame::cel(int layerIndex) const {
    const auto it = cels.find(layerIndex);
    return it == cels.end() ? nullptr : it->second;
}

std::shared_ptr<Cel> Frame::cel(int layerIndex, std::shared_ptr<Cel> c) {
    if (c) {
        if (const auto old = cel(layerIndex)) removeChunk(old->chunk);
        // The new chunk goes to the end of the list, not where the old one stood.
        addChunk(c->chunk);
        c->setLayerIndex(layerIndex);
        cels[layerIndex] = c;
    }
    return cel(layerIndex);
}

std::shared_ptr<Cel> Frame::createCel(int layerIndex, int width, int height, std::optional<int> x,
                                      std::optional<int> y) {
    // A new compressed-image chunk with a zeroed buffer; sizing it needs this frame's document for
    // the colour depth and throws without one.
    auto c = std::make_shared<Cel>(nullptr, std::nullopt, this, layerIndex, width, height);
    if (x) c->setXPosition(*x);
    if (y) c->setYPosition(*y);
    addChunk(c->chunk);
    cels[layerIndex] = c;
    return c;
}

std::shared_ptr<Cel> Frame::linkCel(int layerIndex, int frameIndex) {
    // No size is given, so no pixel buffer is made before link turns the chunk into a linked one.
    auto c = std::make_shared<Cel>(nullptr, std::nullopt, this, layerIndex);
    c->link(frameIndex);
    addChunk(c->chunk);
    cels[layerIndex] = c;
    return c;
}

void Frame::clearCel(int) {}

std::shared_ptr<Frame> Frame::fromBytes(std::span<const std::uint8_t> bytes, Ase* a) {
    qub::data::BytesInput in(bytes);
    auto frame = std::make_shared<Frame>(std::nullopt, a);
    frame->header = FrameHeader::fromBytes(in.readSpan(FrameHeader::BYTE_SIZE));
    // Cel chunks size their pixel buffers from this depth; without a document header, 32 is
    // assumed.
    const chunks::ReadContext context{a != nullptr && a->header ? a->header->colorDepth : 32};
    std::shared_ptr<chunks::Chunk> previous;
    const int count = frame->header.chunkCount();
    for (int i = 0; i < count; ++i) {
        // The size counts the chunk header too, and the position is not moved, so it is the whole
        // span the chunk reader gets.
        const std::int32_t size = peekSize(in, bytes);
        // A size below the chunk header's own is refused; where not even a header remains the
        // read below reports the end of the data.
        if (size < chunks::ChunkHeader::BYTE_SIZE && in.remaining() >= chunks::ChunkHeader::BYTE_SIZE)
            throw qub::Error("Invalid chunk size: " + std::to_string(size));
        auto chunk = chunks::Chunk::fromBytes(in.readSpan(size), context);
        // A dropped chunk does not become previous, so user data after it goes to the chunk before
        // it.
        if (!chunk) continue;
        if (previous && chunk->type() == chunks::Chunk::USER_DATA)
            previous->userData = std::static_pointer_cast<chunks::UserDataChunk>(chunk);
        if (previous && chunk->type() == chunks::Chunk::CEL_EXTRA && previous->type() == chunks::Chunk::CEL)
            std::static_pointer_cast<chunks::CelChunk>(previous)->extra =
                std::static_pointer_cast<chunks::CelExtraChunk>(chunk);
        // A later cel chunk for the same layer replaces the earlier one in the map, while both
        // stay in the chunk list.
        if (chunk->type() == chunks::Chunk::CEL) {
            auto celChunk = std::static_pointer_cast<chunks::CelChunk>(chunk);
            const int layerIndex = celChunk->layerIndex;
            frame->cels[layerIndex] = std::make_shared<Cel>(celChunk, std::nullopt, frame.get(), layerIndex);
        }
        frame->addChunk(chunk);
        previous = std::move(chunk);
    }
    return frame;
}

void Frame::write(qub::data::BytesOutput& out) {
    const auto count = static_cast<std::int64_t>(chunks.size());
    // Set before the header is written, since the header's bytes carry it.
    header.size = size();
    // The 16-bit count says 0xFFFF when the real count does not fit it; readers then use the
    // 32-bit one.
    header.oldNumChunks = static_cast<int>(std::min<std::int64_t>(count, 0xFFFF));
    header.numChunks = static_cast<int>(count);
    header.write(out);
    for (const auto& c : chunks) c->write(out);
}

} // namespace ase
