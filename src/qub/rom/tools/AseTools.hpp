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
    // The canvas (width x height indices, row by row) of one frame: the visible layers from the
    // bottom up, each cel copied whole, its 0 pixels included; parts of a cel outside the canvas
    // are cut off. A linked cel shows the cel it links to; a cel without pixels adds nothing.
    // Fails for a document that is not indexed or a frame it does not have.
    [[nodiscard]] static std::vector<std::uint8_t> merge(const ase::Ase& ase, int frame = 0);
};

} // namespace qub::rom::tools
