// The engine's factories: drawing objects sized for its frame buffer, filed by name where others look.
#include "qub/Error.hpp"
#include "qub/Num.hpp"
#include "qub/QUB.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/graphics/Graphics.hpp"
#include "qub/rom/Rom.hpp"
#include "qub/text/Font.hpp"
#include "qub/text/Textmap.hpp"
#include "qub/tiles/Tilemap.hpp"
#include "qub/tiles/Tileset.hpp"

#include <cmath>

namespace qub {

namespace {

// How many tiles cover a length of pixels, rounded up. A tile size of 0 would ask for endless maps.
int tilesCovering(int pixels, const std::shared_ptr<tiles::Tileset>& tileset) {
    // A null tile set counts as tile size 0, so it ends in the same "Invalid tile size" error.
    const int tileSize = tileset ? tileset->tileSize : 0;
    if (tileSize <= 0) throw Error("Invalid tile size: " + std::to_string(tileSize));
    // The division is done in doubles so that it rounds up. For example, 320 pixels over 8-pixel
    // tiles gives 40, and 321 pixels gives ceil(40.125) = 41, so a partly covered tile still gets
    // its own column.
    return toInt(std::ceil(static_cast<double>(pixels) / static_cast<double>(tileSize)));
}

} // namespace

std::shared_ptr<text::Font> QUB::createFont(const std::optional<std::string>& name,
                                            std::shared_ptr<tiles::Tileset> tileset, std::u16string characters,
                                            int firstTileIndex, int numColors) {
    // Without a name the font is built with an empty string as its name, and it is still returned
    // to the caller.
    auto font = std::make_shared<text::Font>(name.value_or(std::string()), std::move(tileset), std::move(characters),
                                             firstTileIndex, numColors);
    // A later font under the same name replaces the earlier entry in fonts, while the caller's
    // pointer to the earlier font stays usable.
    if (name) fonts[*name] = font;
    return font;
}

std::shared_ptr<tiles::Tileset> QUB::createTileset(const std::optional<std::string>& name, int hTiles, int vTiles,
                                                   int tileSize) {
    auto tileset = std::make_shared<tiles::Tileset>(tileSize, hTiles, vTiles);
    // When no ROM is loaded, a named tile set is returned but filed nowhere. An existing entry
    // under the same name is overwritten.
    if (name && rom) rom->tilesets[*name] = tileset;
    return tileset;
}

std::shared_ptr<tiles::Tilemap> QUB::createTilemap(const std::optional<std::string>& name,
                                                   std::shared_ptr<tiles::Tileset> tileset, std::optional<int> hTiles,
                                                   std::optional<int> vTiles, std::optional<ColorMap> colorMap) {
    // The tile set is consulted only for an absent size, so giving both sizes works even with a
    // null tile set.
    const int columns = hTiles ? *hTiles : tilesCovering(width(), tileset);
    const int lines = vTiles ? *vTiles : tilesCovering(height(), tileset);
    auto map = std::make_shared<tiles::Tilemap>(std::move(tileset), columns, lines, std::move(colorMap));
    if (name && rom) rom->tilemaps[*name] = map;
    return map;
}

std::shared_ptr<text::Textmap> QUB::createTextmap(std::shared_ptr<text::Font> font, std::optional<int> hTiles,
                                                  std::optional<int> vTiles, std::optional<ColorMap> colorMap) {
    // defaultFont is read at call time, so a call made before any feature has set it, and without
    // an explicit font, throws.
    if (!font) font = defaultFont;
    if (!font) throw Error("No default font");
    // The sizes come from the font's tile set. For example, a 256-pixel-wide frame buffer with
    // 8-pixel glyphs gives 32 columns.
    const int columns = hTiles ? *hTiles : tilesCovering(width(), font->tileset);
    const int lines = vTiles ? *vTiles : tilesCovering(height(), font->tileset);
    // The text map receives the font's tile set, characters and first tile index, not the font
    // object itself.
    return std::make_shared<text::Textmap>(font->tileset, columns, lines, font->characters, font->firstTileIndex,
                                           std::move(colorMap));
}

std::shared_ptr<graphics::Graphics> QUB::createGraphics(std::optional<int> width, std::optional<int> height,
                                                        std::optional<std::vector<int>> colorMap) {
    // this-> is needed here because the parameters width and height hide the member functions of
    // the same names.
    return std::make_shared<graphics::Graphics>(width.value_or(this->width()), height.value_or(this->height()),
                                                std::move(colorMap));
}

} // namespace qub
