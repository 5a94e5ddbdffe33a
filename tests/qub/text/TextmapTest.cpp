// Text maps: the character table, textAt / textCentered / print with word wrap and the cursor, and the
// drawn pixels of a small font.
#include "qub/text/Textmap.hpp"
#include "qub/Error.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/tiles/Tileset.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using qub::text::Textmap;

// The glyph order of most maps here: tile n shows LETTERS[n - 1], which is how line() turns cells
// back into text.
const std::u16string LETTERS = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Builds the tile set the maps are given; only the tile size varies between tests.
std::shared_ptr<qub::tiles::Tileset> glyphs(int tileSize = 8) {
    return std::make_shared<qub::tiles::Tileset>(tileSize, 16, 16);
}

// One character per cell as written: '.' for a never-written cell, ' ' for a blank one (tile 0).
std::string line(const Textmap& map, int y) {
    std::string s;
    for (int x = 0; x < map.hTiles; ++x) {
        const auto cell = map.get(x, y);
        if (!cell)
            s += '.';
        else if (cell->index == 0)
            s += ' ';
        else
            s += static_cast<char>(LETTERS.at(static_cast<std::size_t>(cell->index - 1)));
    }
    return s;
}

std::string dots(int n) { return std::string(static_cast<std::size_t>(n), '.'); }

using qubtest::errorOf;

TEST(TextmapTest, CharactersMapToTileNumbersFromTheFirstTileIndex) {
    const Textmap map(glyphs(), 4, 1, u"AB", 4);
    // With first tile index 4, the character at position p gets tile 4 + p + 1: A is 5 and B is 6,
    // and an unlisted C gets 0, the blank tile.
    EXPECT_EQ(map.tileFor(u'A'), 5);
    EXPECT_EQ(map.tileFor(u'B'), 6);
    EXPECT_EQ(map.tileFor(u'C'), 0);
    // A character listed twice is shown by its last occurrence; characters are code units.
    const Textmap twice(glyphs(), 4, 1, u"AA\u0416", 10);
    EXPECT_EQ(twice.tileFor(u'A'), 12);
    EXPECT_EQ(twice.tileFor(u'\u0416'), 13);
    // A new map starts with its cursor at 0, 0.
    EXPECT_EQ(twice.cursor.x, 0);
    EXPECT_EQ(twice.cursor.y, 0);
}

TEST(TextmapTest, PrintWrapsWordsAndKeepsTheCursor) {
    // A step prints text at (x, y), moving the cursor there only when both are set.
    struct Step {
        std::u16string text;
        std::optional<int> x, y;
    };
    struct Case {
        const char* what;
        int w, h;
        std::vector<Step> steps;
        std::vector<std::string> lines; // the first lines of the map after the steps
        // Where the cursor stands after the last step. An empty text moves it one cell, from 3 to
        // 4, except at column 0; in "A  B" the empty word between the spaces puts B at 3.
        int cursorX, cursorY;
    };
    const std::u16string forty = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD";
    const Case cases[] = {
        {"two words", 32, 40, {{u"HELLO WORLD", 0, 0}}, {"HELLO.WORLD" + dots(21)}, 12, 0},
        {"a word that does not fit moves whole",
         32,
         40,
         {{u"", 28, 3}, {u"ABCDEFG", {}, {}}},
         {dots(32), dots(32), dots(32), dots(32), "ABCDEFG" + dots(25)},
         8,
         4},
        {"a word longer than a line breaks at the edge",
         32,
         40,
         {{forty, 0, 0}},
         {dots(32), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "6789ABCD" + dots(24)},
         9,
         2},
        {"a line feed goes to column 0 of the next line",
         32,
         40,
         {{u"A\nB", 5, 2}},
         {dots(32), dots(32), ".....A" + dots(26), "B" + dots(31)},
         2,
         3},
        {"a word that does not fit on the last line goes to the top",
         4,
         3,
         {{u"A", 2, 2}, {u"CDE", {}, {}}},
         {"CDE.", "....", "..A."},
         4,
         0},
        {"a word ending at the right edge of the last line sends the cursor to the top",
         4,
         3,
         {{u"ABCD", 0, 2}},
         {"....", "....", "ABCD"},
         0,
         0},
        // A line feed on the bottom line continues on the top line instead of below the map.
        {"a line feed on the last line wraps to the top", 4, 3, {{u"A\nB", 0, 2}}, {"B...", "....", "A..."}, 2, 0},
        {"a line feed that wraps and a word after it", 4, 2, {{u"AB\nC D", 0, 1}}, {"C.D.", "AB.."}, 4, 0},
        {"printing continues where the last print ended",
         10,
         2,
         {{u"AB", 0, 0}, {u"CD", {}, {}}},
         {"AB.CD" + dots(5)},
         6,
         0},
        {"a position needs both coordinates", 10, 2, {{u"AB", 4, 1}, {u"C", 0, {}}}, {dots(10), "....AB.C.."}, 9, 1},
        {"an empty text steps over one cell", 10, 2, {{u"", 3, 1}}, {dots(10), dots(10)}, 4, 1},
        {"an empty text at column 0 does nothing", 10, 2, {{u"", 0, 1}}, {dots(10), dots(10)}, 0, 1},
        {"two spaces give an empty word", 10, 1, {{u"A  B", 0, 0}}, {"A..B......"}, 5, 0},
        {"after a word one cell before the edge the next word starts a new line",
         4,
         2,
         {{u"ABC D", 0, 0}},
         {"ABC.", "D..."},
         2,
         1},
        {"a character without a glyph is written blank", 6, 1, {{u"A?B", 0, 0}}, {"A B..."}, 4, 0},
    };
    for (const auto& c : cases) {
        Textmap map(glyphs(), c.w, c.h, LETTERS);
        // Later steps without a full position start from the cursor the earlier steps left.
        for (const auto& s : c.steps) map.print(s.text, s.x, s.y);
        for (std::size_t y = 0; y < c.lines.size(); ++y)
            EXPECT_EQ(line(map, static_cast<int>(y)), c.lines[y]) << c.what << ", line " << y;
        EXPECT_EQ(map.cursor.x, c.cursorX) << c.what;
        EXPECT_EQ(map.cursor.y, c.cursorY) << c.what;
    }
}

TEST(TextmapTest, TextAtAndTextCenteredWriteOneLine) {
    struct Case {
        const char* what;
        std::function<void(Textmap&)> write;
        std::string line1, line5;
    };
    const std::string before = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
    const Case cases[] = {
        {"cut at the right edge", [](Textmap& m) { m.textAt(30, 1, u"ABCDE"); }, before.substr(0, 30) + "AB", before},
        {"fill blanks the rest of the line", [](Textmap& m) { m.textAt(2, 1, u"AB"); }, "XXAB" + std::string(28, ' '),
         before},
        {"without fill the rest stays", [](Textmap& m) { m.textAt(2, 1, u"AB", {}, false); }, "XXAB" + before.substr(4),
         before},
        {"a start column past the edge writes nothing", [](Textmap& m) { m.textAt(32, 1, u"AB"); }, before, before},
        {"lines outside the map change nothing",
         [](Textmap& m) {
             m.textAt(0, 40, u"AB");
             m.textAt(0, -1, u"AB");
         },
         before, before},
        {"centred with the left cleared", [](Textmap& m) { m.textCentered(5, u"ABCDEFGHI"); }, before,
         std::string(11, ' ') + "ABCDEFGHI" + std::string(12, ' ')},
        {"centred keeping the left", [](Textmap& m) { m.textCentered(5, u"ABCDEFGHI", {}, false, false); }, before,
         before.substr(0, 11) + "ABCDEFGHI" + before.substr(20)},
        {"one longer than the line starts at 0 and is cut",
         [](Textmap& m) { m.textCentered(5, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456"); }, before,
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
    };
    for (const auto& c : cases) {
        // Every line is first filled with X, tile 37 as the extra character, so cells a write
        // leaves alone show X and blanked cells show a space.
        Textmap map(glyphs(), 32, 40, LETTERS + u"X");
        for (int y = 0; y < 40; ++y) map.textAt(0, y, std::u16string(32, u'X'));
        c.write(map);
        // Reads a line back as text; it assumes every cell was written, which the X fill
        // guarantees.
        auto shown = [&](int y) {
            std::string s;
            for (int x = 0; x < 32; ++x) {
                const auto cell = map.get(x, y);
                s += cell->index == 0 ? ' '
                                      : static_cast<char>((LETTERS + u"X")[static_cast<std::size_t>(cell->index - 1)]);
            }
            return s;
        };
        EXPECT_EQ(shown(1), c.line1) << c.what;
        EXPECT_EQ(shown(5), c.line5) << c.what;
        EXPECT_EQ(shown(0), before) << c.what;
    }
}

TEST(TextmapTest, CellsCarryTheCallersData) {
    Textmap map(glyphs(), 8, 2, LETTERS);
    // textAt and print attach the caller's value to each glyph cell they write.
    map.textAt(0, 0, u"AB", std::any(7));
    map.print(u"C", 0, 1, std::any(std::string("x")));
    EXPECT_EQ(std::any_cast<int>(map.get(1, 0)->data), 7);
    EXPECT_FALSE(map.get(2, 0)->data.has_value()); // the blank fill carries none
    EXPECT_EQ(std::any_cast<std::string>(map.get(0, 1)->data), "x");
    // Written cells come with no flips, no rotation and no colour map.
    EXPECT_FALSE(map.get(0, 0)->flipX || map.get(0, 0)->flipY || map.get(0, 0)->rot90cw || map.get(0, 0)->colorMap);
}

TEST(TextmapTest, CursorMovesWrapIntoTheGrid) {
    struct Case {
        int x, y, cx, cy;
    };
    // Coordinates wrap to a non-negative remainder of the 32 x 40 grid: -1 becomes 31 and 45
    // becomes 5, while -33 and -41 give 31 and 39. INT32_MIN is a multiple of 32, so it gives 0,
    // and INT32_MAX = 40 * 53687091 + 7, so it gives 7.
    const Case cases[] = {{-1, 45, 31, 5},    {-32, 0, 0, 0}, {32, 40, 0, 0},
                          {-33, -41, 31, 39}, {5, 6, 5, 6},   {INT32_MIN, INT32_MAX, 0, 7}};
    Textmap map(glyphs(), 32, 40, LETTERS);
    for (const auto& c : cases) {
        map.moveTo(c.x, c.y);
        EXPECT_EQ(map.cursor.x, c.cx) << c.x;
        EXPECT_EQ(map.cursor.y, c.cy) << c.y;
    }
    map.print(u"AB", 3, 3);
    // clear sends the cursor home and leaves every cell unwritten, so line() shows only dots.
    map.clear();
    EXPECT_EQ(map.cursor.x, 0);
    EXPECT_EQ(map.cursor.y, 0);
    for (int y = 0; y < 40; ++y) EXPECT_EQ(line(map, y), dots(32));
}

TEST(TextmapTest, Failures) {
    const std::string bounds = "Out of tile map bounds (col: ";
    struct Case {
        const char* what;
        std::function<void(Textmap&)> act;
        std::string messageStart;
    };
    // A column out of range throws, whereas an out-of-range line passed to textAt is ignored. A
    // 34-letter centred text starts at (32 - 34) / 2 = -1 and so throws for column -1.
    const Case cases[] = {
        {"empty character", [](Textmap& m) { m.setChar(0, 0, u""); }, "`char` must contain a character to set"},
        {"character outside the grid", [](Textmap& m) { m.setChar(32, 0, u"A"); },
         "Out of tile map bounds (col: 32, line: 0, size: 32 x 40)"},
        {"textAt left of the map", [](Textmap& m) { m.textAt(-1, 0, u"AB"); }, bounds + "-1, line: 0"},
        {"textCentered two longer than the line",
         [](Textmap& m) { m.textCentered(0, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567"); }, bounds + "-1, line: 0"},
    };
    for (const auto& c : cases) {
        Textmap map(glyphs(), 32, 40, LETTERS);
        const std::string message = errorOf([&] { c.act(map); });
        EXPECT_EQ(message.rfind(c.messageStart, 0), 0u) << c.what << ": " << message;
    }
    // Only the first code unit of a longer string is written.
    Textmap map(glyphs(), 4, 1, LETTERS);
    map.setChar(1, 0, u"BA");
    EXPECT_EQ(line(map, 0), ".B..");

    // Maps without columns or lines cannot place a cursor.
    Textmap noColumns(glyphs(), 0, 3, LETTERS), noLines(glyphs(), 3, 0, LETTERS);
    // moveTo, clear and print all reach the cursor's modulo wrap, so an empty dimension raises the
    // same error from each.
    EXPECT_EQ(errorOf([&] { noColumns.moveTo(0, 0); }), "Mod by 0 Error.");
    EXPECT_EQ(errorOf([&] { noLines.clear(); }), "Mod by 0 Error.");
    EXPECT_EQ(errorOf([&] { noLines.print(u"A", 0, 0); }), "Mod by 0 Error.");
}

TEST(TextmapTest, DrawsGlyphsThroughItsColourMap) {
    // Two 2 x 2 glyphs: 'A' a diagonal of 1s, 'B' a full block of 2s.
    auto set = glyphs(2);
    set->createTile(qub::tiles::Tile::Buffer{1, 0, 0, 1});
    set->createTile(qub::tiles::Tile::Buffer{2, 2, 2, 2});
    // From first tile index 0, A draws tile 1 and B tile 2; the colour map turns index 2 into 5
    // when drawing.
    Textmap map(set, 3, 2, u"AB", 0, qub::ColorMap{{2, 5}});
    map.print(u"AB?", 0, 0);
    map.textAt(1, 1, u"A");

    // The 3 x 2 map of 2-pixel tiles covers six by four pixels, and clearing to 9 shows which
    // pixels the render left alone.
    qub::display::FrameBuffer fb(6, 4, qub::Palette({0, 0x111111, 0x222222, 0x333333, 0x444444, 0x555555}));
    fb.clear(9);
    // Glyph pixels of 0 are not drawn, so A's off-diagonal keeps the 9 beneath it.
    map.render(fb);
    const char* expected[] = {
        "1955 9", // glyph A, glyph B recoloured 2 -> 5, an unknown character (blank), untouched
        "9155 9",
        "9919 9", // line 1: column 0 never written, glyph A at column 1, column 2 blanked by fill
        "9991 9",
    };
    for (int y = 0; y < 4; ++y) {
        std::string row;
        for (int x = 0; x < 6; ++x) {
            const int v = fb.getIndex(x, y);
            // Pixel column 4 is replaced by a space in the string, so of map column 2 only pixel
            // column 5 is compared.
            row += x == 4 ? ' ' : static_cast<char>('0' + v);
        }
        EXPECT_EQ(row, expected[y]) << "row " << y;
    }
}

} // namespace
