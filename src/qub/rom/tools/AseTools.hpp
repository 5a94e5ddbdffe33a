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

    // The canvas (width x height indices, row by row) of one frame: the visible layers from the
    // bottom up, each cel copied whole, its 0 pixels included; parts of a cel outside the canvas
    // are cut off. A linked cel shows the cel it links to; a cel without pixels adds nothing.
    // Fails for a document that is not indexed, a frame it does not have, or a canvas over
    // MAX_CANVAS pixels ("Canvas too large: W x H").
    [[nodiscard]] static std::vector<std::uint8_t> merge(const ase::Ase& ase, int frame = 0);
};

} // namespace qub::rom::tools
