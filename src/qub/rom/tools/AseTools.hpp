// Flattening an indexed Aseprite document into one picture of palette indices per frame.
#pragma once

#include <cstdint>
#include <vector>

namespace ase {
class Ase;
}

namespace qub::rom::tools {

class AseTools {
  public:
    // Largest canvas merged, in pixels: a header may declare 65535 x 65535 in a few bytes.
    static constexpr std::int64_t MAX_CANVAS = std::int64_t{64} << 20;
    // Largest number of pixels a converter writes flattening one file: canvases and cel copies
    // over every frame. A few hundred bytes can declare a huge canvas with hundreds of frames or
    // layers, each frame costing a whole canvas, so the work is bounded before it starts.
    static constexpr std::int64_t MAX_FLATTENED = std::int64_t{256} << 20;
    // What following one link between cels counts for against MAX_FLATTENED, in pixels: about
    // what the lookups cost. A file may chain links one to the next through thousands of
    // frames, and merging each frame then walks the whole chain again.
    static constexpr std::int64_t LINK_COST = 64;

    // Refuses a document whose flattened pictures would not be what it shows: one that is not
    // indexed ("Only indexed aseprite files are allowed"), one whose transparent colour is not
    // index 0, which the ROM takes as transparent ("Transparent colour index must be 0, not N"),
    // and one with a visible tile-map layer, whose cels hold tile numbers rather than pixels
    // ("Tile-map layers are not supported: LAYER").
    static void checkFlattenable(const ase::Ase& ase);

    // The pixels merge writes for one frame: the canvas cleared, then each visible cel's part
    // on it, with LINK_COST for every link followed. Cheap, since no pixel is touched; fails for
    // what merge refuses before it copies.
    [[nodiscard]] static std::int64_t mergeCost(const ase::Ase& ase, int frame);

    // Refuses to flatten the first `frames` frames when that would write more than MAX_FLATTENED
    // pixels ("Too much to flatten: F frames of W x H with L layers").
    static void boundFlattening(const ase::Ase& ase, int frames);

    // The canvas (width x height indices, row by row) of one frame: the visible layers from the
    // bottom up, each cel copied whole, its 0 pixels included; parts of a cel outside the canvas
    // are cut off. A linked cel shows the cel it links to; a cel without pixels adds nothing.
    // Fails as checkFlattenable does, for a frame the document does not have, or for a canvas
    // over MAX_CANVAS pixels ("Canvas too large: W x H").
    [[nodiscard]] static std::vector<std::uint8_t> merge(const ase::Ase& ase, int frame = 0);
};

} // namespace qub::rom::tools
