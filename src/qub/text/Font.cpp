/*
 * Defines the font's constructor, which moves each argument into its field and checks nothing.
 */
#include "qub/text/Font.hpp"

#include <utility>

namespace qub::text {

Font::Font(std::string name, std::shared_ptr<tiles::Tileset> tileset, std::u16string characters, int firstTileIndex,
           int numColors)
    : name(std::move(name)), tileset(std::move(tileset)), characters(std::move(characters)),
      firstTileIndex(firstTileIndex), numColors(numColors) {}

} // namespace qub::text
