/*
 * Turns code units into tile numbers through a table built once from the character list, then
 * writes them into the inherited tile grid. setChar and textAt place single cells, and
 * textCentered works out a starting column for textAt. print moves the shared cursor through
 * word-wrapped running text, while moveTo and clear keep that cursor inside the grid.
 */
#include "qub/text/Textmap.hpp"

#include "qub/Error.hpp"
#include "qub/Num.hpp"

#include <cstdint>

namespace qub::text {

namespace {

// Negative values come in from the far side; anything lands in 0 .. n - 1.
int wrapInto(int v, int n) {
    if (v < 0) v = n + imod(v, n);
    // Also catches the sum from the line above when the remainder is 0: v = -10, n = 10 gives 10 +
    // 0 = 10, then 0.
    if (v >= n) v = imod(v, n);
    return v;
}

} // namespace

Textmap::Textmap(std::shared_ptr<tiles::Tileset> tileset, int hTiles, int vTiles, std::u16string_view characters,
                 int firstTileIndex, std::optional<ColorMap> colorMap)
    : Tilemap(std::move(tileset), hTiles, vTiles, std::move(colorMap)) {
    // The sum is formed in 64 bits before clampToInt, so a large firstTileIndex cannot overflow
    // int arithmetic; with firstTileIndex 0 and "AB", A maps to 1 and B to 2.
    for (std::size_t k = 0; k < characters.size(); ++k)
        _charMap[characters[k]] =
            clampToInt(static_cast<std::int64_t>(firstTileIndex) + static_cast<std::int64_t>(k) + 1);
}

void Textmap::setChar(int x, int y, std::u16string_view ch, const std::any& data) {
    if (ch.empty()) throw Error("`char` must contain a character to set");
    set(x, y, tileFor(ch[0]), false, false, false, std::nullopt, data);
}

void Textmap::moveTo(int x, int y) {
    cursor.x = wrapInto(x, hTiles);
    cursor.y = wrapInto(y, vTiles);
}

void Textmap::clear() {
    Tilemap::clear();
    moveTo(0, 0);
}

void Textmap::textAt(int x, int y, std::u16string_view text, const std::any& data, bool fill) {
    if (y < 0 || y >= vTiles) return;
    // Columns run in 64 bits so that c - x, the position in text, cannot overflow for x near the
    // int limit.
    for (std::int64_t c = x; c < hTiles; ++c) {
        const auto k = static_cast<std::uint64_t>(c - x);
        if (k < text.size()) {
            set(static_cast<int>(c), y, tileFor(text[k]), false, false, false, std::nullopt, data);
        } else if (!fill) {
            // Without fill, the cells after the text keep what they held.
            break;
        } else {
            set(static_cast<int>(c), y, 0);
        }
    }
}

void Textmap::textCentered(int y, std::u16string_view text, const std::any& data, bool clearLeft, bool fill) {
    // The leftover columns are split in half, e.g. 20 columns and 6 characters start at column 7.
    const int start = toInt((static_cast<double>(hTiles) - static_cast<double>(text.size())) * 0.5);
    if (clearLeft)
        for (int c = 0; c < start; ++c) set(c, y, 0);
    textAt(start, y, text, data, fill);
}

void Textmap::print(std::u16string_view text, std::optional<int> x, std::optional<int> y, const std::any& data) {
    // The cursor moves only when both coordinates are given; a single one is ignored.
    if (x && y) moveTo(*x, *y);
    std::size_t begin = 0;
    while (true) {
        // Two spaces in a row give an empty word, which still advances the cursor one column
        // below.
        const std::size_t space = text.find(u' ', begin);
        const std::u16string_view word =
            text.substr(begin, space == std::u16string_view::npos ? text.npos : space - begin);

        // A word that would pass the right edge starts a new line first: with 10 columns, cursor
        // at 7 and a 4-unit word, 11 > 10 wraps; a word longer than a line is then split by the
        // per-character wrap.
        if (static_cast<std::int64_t>(cursor.x) + static_cast<std::int64_t>(word.size()) > hTiles) {
            cursor.x = 0;
            if (++cursor.y >= vTiles) cursor.y = 0;
        }
        for (const char16_t c : word) {
            // A line feed inside a word moves down without writing a cell.
            if (c == u'\n') {
                cursor.x = 0;
                ++cursor.y;
            } else {
                set(cursor.x, cursor.y, tileFor(c), false, false, false, std::nullopt, data);
                ++cursor.x;
            }
            if (cursor.x >= hTiles) {
                cursor.x = 0;
                ++cursor.y;
            }
            // After every character, a line feed on the bottom line included: the next character
            // must land on the top line, not below the map.
            if (cursor.y >= vTiles) cursor.y = 0;
        }
        // The space between words: skipped over, not written.
        if (cursor.x > 0 && cursor.x < hTiles) ++cursor.x;

        if (space == std::u16string_view::npos) break;
        begin = space + 1;
    }
}

} // namespace qub::text
