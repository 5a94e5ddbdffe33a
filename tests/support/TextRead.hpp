// Reads back what a text map shows, as text: the characters of the glyphs in its cells.
#pragma once

#include "qub/text/Font.hpp"
#include "qub/text/Textmap.hpp"

#include <string>

namespace qubtest {

// Row y of the map, one character per cell (a space for an empty cell), without trailing spaces.
inline std::u16string rowText(const qub::text::Textmap& map, const qub::text::Font& font, int y) {
    std::u16string row;
    for (int x = 0; x < map.hTiles; ++x) {
        const auto cell = map.get(x, y);
        const int k = cell ? cell->index - 1 - font.firstTileIndex : -1;
        row += k >= 0 && k < static_cast<int>(font.characters.size()) ? font.characters[static_cast<std::size_t>(k)]
                                                                      : u' ';
    }
    row.erase(row.find_last_not_of(u' ') + 1);
    return row;
}

// Every row joined with "\n", trailing empty rows dropped.
inline std::u16string allText(const qub::text::Textmap& map, const qub::text::Font& font) {
    std::u16string text;
    for (int y = 0; y < map.vTiles; ++y) text += rowText(map, font, y) + u"\n";
    text.erase(text.find_last_not_of(u'\n') + 1);
    return text;
}

} // namespace qubtest
