// Reads the document, refuses what a tile set cannot hold, and merges the first frame.
#include "qub/rom/converters/AsepriteGrid.hpp"

#include "ase/Ase.hpp"
#include "qub/Error.hpp"
#include "qub/rom/tools/AseTools.hpp"

#include <string>

namespace qub::rom::converters {

AsepriteGrid AsepriteGrid::read(std::span<const std::uint8_t> bytes) {
    const std::shared_ptr<ase::Ase> doc = ase::Ase::fromBytes(bytes);
    tools::AseTools::checkFlattenable(*doc);
    AsepriteGrid grid;
    grid.tileWidth = doc->header->gridWidth;
    grid.tileHeight = doc->header->gridHeight;
    // A size of 257 or more gets the 256px message; exactly 256 passes this test and fails the
    // next one.
    if (grid.tileWidth > 256 || grid.tileHeight > 256)
        throw Error("Tile cannot be larger than 256px for any dimension");
    if (grid.tileWidth <= 0 || grid.tileHeight <= 0 || grid.tileWidth > 255 || grid.tileHeight > 255)
        throw Error("Invalid grid size: " + std::to_string(grid.tileWidth) + " x " + std::to_string(grid.tileHeight));
    // The canvas keeps the picture's full size, not a multiple of the grid; the cutter leaves out
    // partial cells.
    grid.width = doc->width();
    grid.height = doc->height();
    tools::AseTools::boundFlattening(*doc, 1);
    // Frame 0 is merged into one buffer of palette indices, row by row, which TileCutter reads.
    grid.canvas = tools::AseTools::merge(*doc, 0);
    return grid;
}

} // namespace qub::rom::converters
