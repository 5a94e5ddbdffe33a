// Tile maps: flips and rotation, scroll and wrap, regions, scanline functions, colour and index maps,
// the grid operations and their edge cases.
#include "qub/tiles/Tilemap.hpp"

#include "qub/Error.hpp"
#include "qub/graphics/Picture.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <cmath>

using qub::ColorMap;
using qub::display::FrameBuffer;
using qub::test::dump;
using qub::test::RecordingFrameBuffer;
using qub::tiles::Tilemap;
using qub::tiles::Tileset;

namespace {

using qubtest::errorOf;

// Tiles of edge n whose pixel value says where it came from: tile k (from 0) holds value(k, px, py).
template <class F> std::shared_ptr<Tileset> makeSet(int n, int count, F value) {
    auto set = std::make_shared<Tileset>(n, 16, 16);
    for (int k = 0; k < count; ++k) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                px[static_cast<std::size_t>(y * n + x)] = static_cast<std::uint8_t>(value(k, x, y));
        set->createTile(std::move(px));
    }
    return set;
}

// A 4 x 4 map of 8-pixel tiles in which row 0 shows source column c as value c + 1.
std::shared_ptr<Tilemap> columnMap() {
    auto set = makeSet(8, 4, [](int k, int x, int) { return k * 8 + x + 1; });
    auto map = std::make_shared<Tilemap>(set, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) map->set(x, y, x + 1);
    return map;
}

// A 1 x 4 map of 8-pixel tiles that shows source row r as value r + 1.
std::shared_ptr<Tilemap> rowMap() {
    auto set = makeSet(8, 4, [](int k, int, int y) { return k * 8 + y + 1; });
    auto map = std::make_shared<Tilemap>(set, 1, 4);
    for (int y = 0; y < 4; ++y) map->set(0, y, y + 1);
    return map;
}

std::vector<int> row0(const FrameBuffer& fb) {
    std::vector<int> out;
    for (int x = 0; x < fb.frameWidth(); ++x) out.push_back(fb.getIndex(x, 0));
    return out;
}

std::vector<int> column0(const FrameBuffer& fb) {
    std::vector<int> out;
    for (int y = 0; y < fb.frameHeight(); ++y) out.push_back(fb.getIndex(0, y));
    return out;
}

} // namespace

TEST(Tilemap, FlipsComeBeforeTheRotation) {
    // One asymmetric 3 x 3 tile holding 1 .. 9 row by row.
    auto set = makeSet(3, 1, [](int, int x, int y) { return 1 + x + 3 * y; });
    struct Case {
        bool flipX, flipY, rot;
        const char* picture;
    };
    const Case cases[] = {
        {false, false, false, "123|456|789"}, {true, false, false, "321|654|987"}, {false, true, false, "789|456|123"},
        {true, true, false, "987|654|321"},   {false, false, true, "741|852|963"}, {true, false, true, "963|852|741"},
        {false, true, true, "147|258|369"},   {true, true, true, "369|258|147"},
    };
    for (const Case& c : cases) {
        Tilemap map(set, 1, 1);
        map.set(0, 0, 1, c.flipX, c.flipY, c.rot);
        FrameBuffer fb(3, 3, qub::Palette());
        Tilemap::drawTilemap(fb, map);
        EXPECT_EQ(dump(fb), c.picture) << c.flipX << c.flipY << c.rot;
        EXPECT_EQ(map.readTilePixel(0, 0, 0, 0), c.picture[0] - '0');
    }
    // An 8-pixel tile with 5 at (0, 7) only.
    auto eight = makeSet(8, 1, [](int, int x, int y) { return x == 0 && y == 7 ? 5 : 0; });
    Tilemap m(eight, 1, 1);
    const struct {
        bool flipX, rot;
        int px, py;
    } spots[] = {{false, true, 0, 0}, {true, false, 7, 7}, {true, true, 0, 7}};
    for (const auto& s : spots) {
        m.set(0, 0, 1, s.flipX, false, s.rot);
        EXPECT_EQ(m.readTilePixel(0, 0, s.px, s.py), 5);
    }
}

TEST(Tilemap, ScrollWrapsAroundTheMap) {
    struct Case {
        double scrollX;
        int firstColumn;
    };
    for (const Case& c : {Case{0, 0}, Case{-3, 29}, Case{32, 0}, Case{64, 0}, Case{35.5, 3}, Case{-35.5, 28},
                          Case{3.999, 3}, Case{-0.25, 31}}) {
        const auto map = columnMap();
        FrameBuffer fb(40, 1, qub::Palette());
        Tilemap::drawTilemap(fb, *map, 0, 0, std::nullopt, std::nullopt, c.scrollX);
        const auto row = row0(fb);
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(row[static_cast<std::size_t>(x)], (c.firstColumn + x) % 32 + 1) << c.scrollX << " x " << x;
    }
    // A 100-wide region repeats the map's 32 columns.
    const auto map = columnMap();
    FrameBuffer wide(110, 1, qub::Palette());
    Tilemap::drawTilemap(wide, *map, 0, 0, 100, 10);
    const auto row = row0(wide);
    for (int x = 0; x < 100; ++x) ASSERT_EQ(row[static_cast<std::size_t>(x)], x % 32 + 1) << x;
    for (int x = 100; x < 110; ++x) ASSERT_EQ(row[static_cast<std::size_t>(x)], 0) << x;
}

TEST(Tilemap, RegionsFollowTheRegionNotTheTarget) {
    const auto map = columnMap();
    FrameBuffer fb(8, 1, qub::Palette());
    Tilemap::drawTilemap(fb, *map, -5, 0, 10, 1, 1);
    // Target column 0 shows source column 5 plus the scroll of 1.
    EXPECT_EQ(row0(fb), (std::vector<int>{7, 8, 9, 10, 11, 0, 0, 0}));
    // The frame buffer's own scroll is applied after the clipping.
    FrameBuffer scrolled(8, 1, qub::Palette());
    scrolled.scrollX = 2;
    Tilemap::drawTilemap(scrolled, *map, 0, 0, 3, 1);
    EXPECT_EQ(row0(scrolled), (std::vector<int>{0, 0, 1, 2, 3, 0, 0, 0}));
}

TEST(Tilemap, ScanlineFunctionMovesLaterLines) {
    const auto map = rowMap();
    map->scrollY = 7;
    std::vector<int> lines;
    map->scanlineFunc = [&lines](int line, const Tilemap::ScrollSetter& setScroll) {
        lines.push_back(line);
        if (line == 10) setScroll(std::nullopt, 5);
    };
    FrameBuffer fb(1, 20, qub::Palette());
    Tilemap::drawTilemap(fb, *map, 0, -2, 1, 30, 0, 0, true, map->scanlineFunc);
    const auto col = column0(fb);
    for (int ty = 0; ty < 20; ++ty) {
        const int l = ty + 2;
        const int src = l < 10 ? l : l + 5;
        ASSERT_EQ(col[static_cast<std::size_t>(ty)], src % 32 + 1) << ty;
    }
    // Called once for each line whose target row is inside, with the line within the region.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.front(), 2);
    EXPECT_EQ(lines.back(), 21);
    EXPECT_EQ(map->scrollY, 7);

    // render uses the map's own scroll and scanline function.
    lines.clear();
    FrameBuffer rendered(1, 12, qub::Palette());
    map->render(rendered);
    const auto r = column0(rendered);
    EXPECT_EQ(r[0], 8);
    EXPECT_EQ(r[10], 16); // the setter replaces the scroll of 7 by 5
    EXPECT_EQ(lines.size(), 12u);
}

TEST(Tilemap, CellsAndColourMaps) {
    auto set = makeSet(2, 2, [](int k, int x, int) { return k == 0 ? (x == 0 ? 7 : 0) : 3; });
    struct Case {
        const char* name;
        std::function<void(Tilemap&)> setup;
        const char* picture; // 2 x 1: one cell
    };
    const Case cases[] = {
        {"tile 1, pixel 0 transparent", [](Tilemap& m) { m.set(0, 0, 1); }, "7."},
        {"tile number 0", [](Tilemap& m) { m.set(0, 0, 0); }, ".."},
        {"negative tile number", [](Tilemap& m) { m.set(0, 0, -1); }, ".."},
        {"tile number past the set", [](Tilemap& m) { m.set(0, 0, 3); }, ".."},
        {"map colour map",
         [](Tilemap& m) {
             m.colorMap->set(7, 9);
             m.set(0, 0, 1);
         },
         "9."},
        {"cell map without entry wins",
         [](Tilemap& m) {
             m.colorMap->set(7, 9);
             m.set(0, 0, 1, false, false, false, ColorMap{{3, 4}});
         },
         "7."},
        {"cell map entry",
         [](Tilemap& m) {
             m.set(0, 0, 1, false, false, false, ColorMap{{7, 2}});
         },
         "2."},
        {"mapped to 0 is transparent",
         [](Tilemap& m) {
             m.colorMap->set(3, 0);
             m.set(0, 0, 2);
         },
         ".."},
        {"no colour map at all",
         [](Tilemap& m) {
             m.colorMap.reset();
             m.set(0, 0, 2);
         },
         "33"},
        {"index map substitutes",
         [](Tilemap& m) {
             m.indexMap = std::vector<int>{2, 1};
             m.set(0, 0, 1);
         },
         "33"},
        {"index map naming no tile",
         [](Tilemap& m) {
             m.indexMap = std::vector<int>{5, 0};
             m.set(0, 0, 1);
         },
         ".."},
        {"index map too short",
         [](Tilemap& m) {
             m.indexMap = std::vector<int>{2};
             m.set(0, 0, 2);
         },
         ".."},
        {"index map, number checked before it",
         [](Tilemap& m) {
             m.indexMap = std::vector<int>{1, 1, 1};
             m.set(0, 0, 3);
         },
         ".."},
    };
    for (const Case& c : cases) {
        Tilemap map(set, 1, 1);
        c.setup(map);
        FrameBuffer fb(2, 1, qub::Palette());
        Tilemap::drawTilemap(fb, map);
        EXPECT_EQ(dump(fb), c.picture) << c.name;
    }
}

TEST(Tilemap, GridOperations) {
    auto set = makeSet(8, 1, [](int, int, int) { return 1; });
    Tilemap map(set, 32, 40);
    EXPECT_EQ(map.pixelWidth(), 256);
    EXPECT_EQ(map.pixelHeight(), 320);
    EXPECT_EQ(errorOf([&] { map.set(32, 0, 1); }), "Out of tile map bounds (col: 32, line: 0, size: 32 x 40)");
    EXPECT_EQ(errorOf([&] { map.set(0, -1, 1); }), "Out of tile map bounds (col: 0, line: -1, size: 32 x 40)");
    EXPECT_FALSE(map.get(-1, 0));
    EXPECT_FALSE(map.get(0, 40));
    EXPECT_FALSE(map.inBounds(32, 0));
    EXPECT_TRUE(map.inBounds(31, 39));

    // Records are shared: changing a returned one changes the map.
    map.set(3, 4, 1, true);
    map.get(3, 4)->index = 7;
    EXPECT_EQ(map.get(3, 4)->index, 7);
    map.fill(2);
    EXPECT_EQ(map.get(3, 4)->index, 2);
    EXPECT_TRUE(map.get(3, 4)->flipX);
    EXPECT_FALSE(map.get(0, 0)); // fill leaves empty cells empty
    map.empty(3, 4);
    EXPECT_FALSE(map.get(3, 4));
    map.empty(-1, 99); // outside: nothing

    map.resize(10);
    EXPECT_EQ(map.vTiles, 40);
    map.set(9, 1, 1);
    map.resize(10, 2);
    map.resize(10, 5);
    EXPECT_TRUE(map.get(9, 1));
    for (int y = 2; y < 5; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_FALSE(map.get(x, y));
    // Narrower keeps the cells beyond the width; wider shows them again and empty cells past the old rows.
    map.resize(5);
    EXPECT_FALSE(map.get(9, 1));
    map.resize(20);
    EXPECT_TRUE(map.get(9, 1));
    EXPECT_FALSE(map.get(19, 1));
    map.set(19, 1, 1);
    EXPECT_TRUE(map.get(19, 1));
    map.clear();
    for (int x = 0; x < 20; ++x) EXPECT_FALSE(map.get(x, 1));
    map.resize(-3, -1);
    EXPECT_EQ(map.hTiles, 0);
    EXPECT_EQ(map.vTiles, 0);
}

TEST(Tilemap, WidenedRowsDrawAndCloneSafely) {
    auto set = makeSet(2, 1, [](int, int, int) { return 4; });
    auto map = std::make_shared<Tilemap>(set, 2, 2);
    map->set(0, 0, 1);
    map->set(1, 1, 1);
    map->resize(4, 3); // rows now shorter than hTiles, and a new row
    map->scrollX = 1;
    FrameBuffer fb(8, 6, qub::Palette());
    Tilemap::drawTilemap(fb, *map);
    EXPECT_EQ(dump(fb), "44......|44......|..44....|..44....|........|........");

    // A clone of a partly filled map draws the same and has its own records but the same colour map.
    const auto copy = map->clone();
    FrameBuffer a(8, 6, qub::Palette()), b(8, 6, qub::Palette());
    map->scrollX = 0; // the clone has no scroll
    map->render(a);
    copy->render(b);
    EXPECT_EQ(dump(a), dump(b));
    EXPECT_EQ(copy->scrollX, 0);
    EXPECT_FALSE(copy->get(1, 0));
    copy->set(3, 2, 1);
    EXPECT_FALSE(map->get(3, 2));
    EXPECT_NE(copy->get(0, 0), map->get(0, 0));
    map->colorMap->set(4, 6);
    FrameBuffer c(8, 6, qub::Palette());
    copy->render(c);
    EXPECT_EQ(c.getIndex(0, 0), 6);
}

TEST(Tilemap, DegenerateSizes) {
    int calls = 0;
    const Tilemap::ScanlineFunc count = [&calls](int, const Tilemap::ScrollSetter&) { ++calls; };
    // Tile size 0: "Mod by 0 Error." on the first line inside the frame, after its scanline call.
    auto zero = std::make_shared<Tileset>(0, 1, 1);
    Tilemap z(zero, 2, 2);
    FrameBuffer fb(4, 4, qub::Palette());
    EXPECT_EQ(errorOf([&] { Tilemap::drawTilemap(fb, z, 0, -2, 4, 4, 0, 0, true, count); }), "Mod by 0 Error.");
    EXPECT_EQ(calls, 1);
    // No columns or lines: nothing drawn, no error, the scanline function still runs.
    calls = 0;
    Tilemap empty(makeSet(2, 1, [](int, int, int) { return 1; }), 0, 3);
    Tilemap::drawTilemap(fb, empty, 0, 0, std::nullopt, std::nullopt, 5, 5, true, count);
    EXPECT_EQ(calls, 4);
    // Empty regions and regions wholly outside: nothing, and no scanline call.
    calls = 0;
    Tilemap::drawTilemap(fb, z, 0, 0, 0, 4, 0, 0, true, count);
    Tilemap::drawTilemap(fb, z, 0, 0, 4, 0, 0, 0, true, count);
    Tilemap::drawTilemap(fb, z, 0, 4, 4, 4, 0, 0, true, count);
    Tilemap::drawTilemap(fb, z, 0, -4, 4, 4, 0, 0, true, count);
    EXPECT_EQ(calls, 0);
    // A scroll that is not a number reads every pixel from source position 0, without a fault.
    const auto map = columnMap();
    FrameBuffer n(4, 1, qub::Palette());
    Tilemap::drawTilemap(n, *map, 0, 0, std::nullopt, std::nullopt, NAN, INFINITY);
    EXPECT_EQ(row0(n), (std::vector<int>{1, 1, 1, 1}));
}
