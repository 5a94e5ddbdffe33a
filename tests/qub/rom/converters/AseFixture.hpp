// Builds small indexed Aseprite files in memory for the converter tests.
#pragma once

#include "ase/Ase.hpp"
#include "ase/chunks/SliceChunk.hpp"
#include "qub/data/BytesOutput.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace qub::testing {

// One cel: its layer index, its position on the canvas, its size, and w * h palette indices in
// row-major order.
struct CelSpec {
    int layer, x, y, w, h;
    std::vector<std::uint8_t> pixels; // w * h indices
};

// An indexed document; `frames` frames with the given cels each; layers named L0.., visible
// unless listed as hidden.
inline std::shared_ptr<ase::Ase> makeAse(int width, int height, int layers,
                                         const std::vector<std::vector<CelSpec>>& frames,
                                         const std::vector<int>& hidden = {}, int grid = 16) {
    // A colour depth of 8 makes an indexed document; the sprite converter refuses a depth of 32.
    auto doc = ase::Ase::create(width, height, 8);
    for (int i = 0; i < layers; ++i) {
        // A layer is hidden only if its index appears in `hidden`.
        const bool visible = std::find(hidden.begin(), hidden.end(), i) == hidden.end();
        doc->addLayer("L" + std::to_string(i), visible);
    }
    doc->header->gridWidth = grid;
    doc->header->gridHeight = grid;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        // Frame 0 already exists after create, so only later frames are added. Their durations
        // grow by 10 per frame: frame 1 gets 110 and frame 2 gets 120.
        if (f > 0) doc->addFrame(false, 100 + static_cast<int>(f) * 10);
        for (const CelSpec& c : frames[f]) {
            // Each cel is created on frame f at its layer and position, then filled with its
            // indices.
            auto cel = doc->frames[f]->createCel(c.layer, c.w, c.h, c.x, c.y);
            cel->setPixelData(c.pixels, c.w, c.h);
        }
    }
    return doc;
}

// Adds a named slice to frame 0, keeping numSliceKeys equal to the number of keys so that the
// written chunk agrees with its list.
inline void addSlice(ase::Ase& doc, const std::string& name, const std::vector<ase::chunks::SliceKey>& keys) {
    auto slice = std::make_shared<ase::chunks::SliceChunk>(true);
    slice->name = name;
    slice->sliceKeys = keys;
    slice->numSliceKeys = static_cast<int>(keys.size());
    doc.frames[0]->addChunk(slice);
}

// Writes the document out as file bytes, the form the converters read.
inline std::vector<std::uint8_t> bytesOf(ase::Ase& doc) {
    qub::data::BytesOutput out;
    doc.write(out);
    return out.take();
}

// Builds a slice key from its origin and its size.
inline ase::chunks::SliceKey key(int x, int y, int w, int h) {
    ase::chunks::SliceKey k;
    k.xOrigin = x;
    k.yOrigin = y;
    k.width = w;
    k.height = h;
    return k;
}

} // namespace qub::testing
