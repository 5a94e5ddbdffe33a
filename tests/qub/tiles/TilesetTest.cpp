// Tiles and tile sets: pixel writes, sheet cutting and its numbering, size errors, shared buffers.
#include "qub/tiles/Tileset.hpp"

#include "qub/Error.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <numeric>

using qub::tiles::Tile;
using qub::tiles::Tileset;

namespace {

using qubtest::errorOf;

} // namespace

TEST(Tile, PixelsAndFill) {
    Tile t(3);
    ASSERT_EQ(t.indecies->size(), 9u);
    EXPECT_TRUE(std::all_of(t.indecies->begin(), t.indecies->end(), [](int v) { return v == 0; }));
    t.fill(300);
    EXPECT_TRUE(std::all_of(t.indecies->begin(), t.indecies->end(), [](int v) { return v == 44; }));
    t.setIndex(2, 1, 7);
    EXPECT_EQ((*t.indecies)[5], 7);
    EXPECT_EQ(t.getIndex(2, 1), 7);
    // Outside the tile nothing is written (and x = 3 must not reach the next row).
    t.setIndex(3, 0, 9);
    t.setIndex(-1, 1, 9);
    t.setIndex(0, 3, 9);
    EXPECT_EQ(std::count(t.indecies->begin(), t.indecies->end(), 9), 0);
    // A short buffer is never written past its end.
    Tile shortTile(4, std::vector<std::uint8_t>(3, 0));
    shortTile.fill(1);
    shortTile.setIndex(3, 3, 1);
    EXPECT_EQ(shortTile.indecies->size(), 3u);
}

TEST(Tile, YankChecksEveryRow) {
    std::vector<std::uint8_t> sheet(6 * 4);
    std::iota(sheet.begin(), sheet.end(), 0);
    Tile t(2);
    t.yank(sheet, 6, 3, 1);
    EXPECT_EQ(*t.indecies, (std::vector<std::uint8_t>{9, 10, 15, 16}));
    Tile u(2);
    // The second row would end past the sheet: the first stays copied.
    EXPECT_EQ(errorOf([&] { u.yank(sheet, 6, 4, 3); }), "Out of bounds");
    EXPECT_EQ(*u.indecies, (std::vector<std::uint8_t>{22, 23, 0, 0}));
    EXPECT_EQ(errorOf([&] { u.yank(sheet, 6, -1, 0); }), "Out of bounds");
}

TEST(Tileset, FromBytesCutsRowByRow) {
    Tileset set(8, 16, 16);
    // 20 x 16 picture: pixel value = tile column + 10 * tile row, columns 16-19 ignored.
    std::vector<std::uint8_t> sheet(20 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
            sheet[static_cast<std::size_t>(y * 20 + x)] = static_cast<std::uint8_t>(x / 8 + 10 * (y / 8));
    set.fromBytes(sheet, 20, 16);
    ASSERT_EQ(set.numTiles(), 4);
    const int expected[] = {0, 1, 10, 11};
    for (int k = 0; k < 4; ++k) {
        const auto tile = set.get(k);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->size, 8);
        EXPECT_TRUE(std::all_of(tile->indecies->begin(), tile->indecies->end(), [&](int v) {
            return v == expected[k];
        })) << k;
    }
    // Tiles own copies of their pixels.
    sheet[0] = 99;
    EXPECT_EQ((*set.get(0)->indecies)[0], 0);
    // Later tiles are numbered on from the ones already there; a picture smaller than a tile adds none.
    set.fromBytes(std::vector<std::uint8_t>(8 * 8, 5), 8, 8);
    set.fromBytes(std::vector<std::uint8_t>(7 * 20, 5), 20, 7);
    EXPECT_EQ(set.numTiles(), 5);
    EXPECT_EQ((*set.get(4)->indecies)[63], 5);
    EXPECT_EQ(set.getIndecies(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(set.get(-1));
    EXPECT_FALSE(set.get(5));

    EXPECT_EQ(errorOf([&] { set.fromBytes(std::vector<std::uint8_t>(100), 128, 48); }),
              "Invalid data size: expecting 6144, got: 100");
    EXPECT_EQ(set.numTiles(), 5);
    Tileset zero(0, 1, 1);
    zero.fromBytes(std::vector<std::uint8_t>(4), 2, 2);
    EXPECT_EQ(zero.numTiles(), 0);
}

TEST(Tileset, CreateTileKeepsTheBuffer) {
    Tileset set(8, 16, 16);
    EXPECT_EQ(errorOf([&] { set.createTile(std::vector<std::uint8_t>(63)); }),
              "Invalid data size for the tile (8 x 8 = 64 bytes expected)");
    EXPECT_EQ(set.numTiles(), 0);
    auto buffer = std::make_shared<Tile::Buffer>(64, 0);
    const auto tile = set.createTile(buffer);
    EXPECT_EQ(set.numTiles(), 1);
    EXPECT_EQ(set.get(0), tile);
    (*buffer)[10] = 3;
    EXPECT_EQ(tile->getIndex(2, 1), 3);
    // addTile takes any size.
    set.addTile(std::make_shared<Tile>(4));
    EXPECT_EQ(set.get(1)->size, 4);
    EXPECT_TRUE(Tileset(8, 1, 1).getIndecies().empty());
}
