// A font: a tile set of glyphs and the characters they show, in glyph order.
// Character k (a 16-bit code unit) is drawn with tile number firstTileIndex + k + 1.
#pragma once

#include <memory>
#include <string>

namespace qub::tiles {
class Tileset;
}

namespace qub::text {

class Font {
  public:
    // Nothing is validated: characters may outnumber the tiles (those draw nothing).
    Font(std::string name, std::shared_ptr<tiles::Tileset> tileset, std::u16string characters, int firstTileIndex = 0,
         int numColors = 1);

    std::string name;
    std::shared_ptr<tiles::Tileset> tileset;
    std::u16string characters;
    int firstTileIndex;
    // Carried with the font; nothing in the engine reads it.
    int numColors;
};

} // namespace qub::text
