// A tile map that writes text through a font's glyphs, one 16-bit code unit per cell, with a cursor
// for running text that word-wraps and wraps from the bottom line back to the top.
#pragma once

#include "qub/tiles/Tilemap.hpp"

#include <any>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace qub::text {

class Textmap : public tiles::Tilemap {
  public:
    struct Cursor {
        int x = 0;
        int y = 0;
    };

    // Character k of characters is shown by tile number firstTileIndex + k + 1; a later occurrence of a
    // character replaces an earlier one.
    Textmap(std::shared_ptr<tiles::Tileset> tileset, int hTiles, int vTiles, std::u16string_view characters,
            int firstTileIndex = 0, std::optional<ColorMap> colorMap = std::nullopt);

    // Where print writes next: column x, line y.
    Cursor cursor;

    // The tile number that shows a character; 0 for one without a glyph.
    [[nodiscard]] int tileFor(char16_t c) const {
        const auto it = _charMap.find(c);
        return it == _charMap.end() ? 0 : it->second;
    }

    // Writes the first code unit of ch; throws for an empty ch and, outside the grid, the tile map's error.
    void setChar(int x, int y, std::u16string_view ch, const std::any& data = {});
    // Wraps each coordinate into the grid; "Mod by 0 Error." on a map without columns or lines.
    void moveTo(int x, int y);
    // Every cell empty, cursor at (0, 0).
    void clear() override;
    // Writes text on line y from column x, cut at the right edge; with fill the rest of the line is
    // blanked. A line outside the map writes nothing.
    void textAt(int x, int y, std::u16string_view text, const std::any& data = {}, bool fill = true);
    // Writes text centred on line y; with clearLeft the cells left of it are blanked.
    void textCentered(int y, std::u16string_view text, const std::any& data = {}, bool clearLeft = true,
                      bool fill = true);
    // Writes running text at the cursor (or at x, y when both are given), wrapping whole words to the next
    // line and the bottom line to the top. Spaces are skipped over, not written.
    void print(std::u16string_view text, std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt,
               const std::any& data = {});

  private:
    std::unordered_map<char16_t, int> _charMap;
};

} // namespace qub::text
