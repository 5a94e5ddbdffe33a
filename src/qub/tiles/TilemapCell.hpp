// The record a filled tile-map cell holds; records are shared, so changing a returned one changes the map.
#pragma once

#include "qub/ColorMap.hpp"

#include <any>
#include <optional>

namespace qub::tiles {

struct TilemapCell {
    // Tile number in the map's tile set (1 = its first tile); 0 or less shows nothing.
    int index = 0;
    bool flipX = false;
    bool flipY = false;
    // A quarter turn clockwise, applied after the flips.
    bool rot90cw = false;
    // When present it takes the place of the map's colour map for this cell.
    std::optional<ColorMap> colorMap;
    // The caller's value; the map never reads it.
    std::any data;
};

} // namespace qub::tiles
