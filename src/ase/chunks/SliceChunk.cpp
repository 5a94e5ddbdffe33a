/*
 * Reads and writes a slice payload: a key count, flags, four reserved bytes and a name, then keys
 * whose size depends on the flags. Every key has frame, origin and size; the NINE_SLICES bit adds
 * a centre rectangle and the PIVOT bit a pivot point. Reading sets has9Slices and hasPivot, but
 * writing and sizing look only at flags.
 */
#include "ase/chunks/SliceChunk.hpp"

#include "ase/types/AseIO.hpp"

namespace ase::chunks {

std::shared_ptr<SliceChunk> SliceChunk::fromBytes(std::span<const std::uint8_t> payload) {
    qub::data::BytesInput in(payload);
    auto c = std::make_shared<SliceChunk>();
    c->numSliceKeys = in.readI32();
    c->flags = in.readI32();
    in.skip(4);
    c->name = types::readAseString(in);
    if (c->numSliceKeys > 0) {
        // Twenty bytes is the smallest key, so a count the payload cannot hold is refused before
        // reserve.
        in.require(static_cast<std::int64_t>(c->numSliceKeys) * 20); // a key is at least 20 bytes
        c->sliceKeys.reserve(static_cast<std::size_t>(c->numSliceKeys));
    }
    for (int i = 0; i < c->numSliceKeys; ++i) {
        SliceKey k;
        k.frameNumber = in.readI32();
        k.xOrigin = in.readI32();
        k.yOrigin = in.readI32();
        k.width = in.readI32();
        k.height = in.readI32();
        if (c->flags & NINE_SLICES) {
            // Set only inside the key loop, so a slice with no keys leaves these untouched even
            // when the flag bits are on.
            c->has9Slices = true;
            k.xCenter = in.readI32();
            k.yCenter = in.readI32();
            k.centerWidth = in.readI32();
            k.centerHeight = in.readI32();
        }
        if (c->flags & PIVOT) {
            c->hasPivot = true;
            k.xPivot = in.readI32();
            k.yPivot = in.readI32();
        }
        c->sliceKeys.push_back(k);
    }
    return c;
}

// The size follows the flags, as the writer does, so the two always agree.
int SliceChunk::getSizeWithoutHeader() const {
    // With both bits set, two keys and the name hit, each key takes 44 bytes and the payload is 14
    // + 3 + 88 = 105.
    const int key = 20 + (flags & NINE_SLICES ? 16 : 0) + (flags & PIVOT ? 8 : 0);
    return 14 + static_cast<int>(name.size()) + key * static_cast<int>(sliceKeys.size());
}

void SliceChunk::write(qub::data::BytesOutput& out) {
    writeHeaderBytes(out);
    numSliceKeys = static_cast<int>(sliceKeys.size());
    out.writeI32(numSliceKeys);
    out.writeI32(flags);
    out.writeI32(0);
    types::writeAseString(out, name);
    for (const auto& k : sliceKeys) {
        out.writeI32(k.frameNumber);
        out.writeI32(k.xOrigin);
        out.writeI32(k.yOrigin);
        out.writeI32(k.width);
        out.writeI32(k.height);
        if (flags & NINE_SLICES) {
            out.writeI32(k.xCenter);
            out.writeI32(k.yCenter);
            out.writeI32(k.centerWidth);
            out.writeI32(k.centerHeight);
        }
        if (flags & PIVOT) {
            out.writeI32(k.xPivot);
            out.writeI32(k.yPivot);
        }
    }
}

} // namespace ase::chunks
