// The engine's factories: sizes taken from the frame buffer, and what is filed under a name.
#include "qub/BootEngine.hpp"
#include "qub/Error.hpp"
#include "qub/features/fonts/KernalFont.hpp"
#include "qub/graphics/Graphics.hpp"
#include "qub/text/Font.hpp"
#include "qub/text/Textmap.hpp"
#include "qub/tiles/Tilemap.hpp"
#include "qub/tiles/Tileset.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

namespace {

// Without explicit sizes a tilemap covers the frame buffer, rounded up: 256 / 12 = 21.3 gives 22,
// and 320 / 12 = 26.7 gives 27. A nullopt name keeps the object out of rom->tilesets,
// rom->tilemaps and fonts, while a name files it there. createGraphics without sizes takes the
// frame buffer's 256 x 320.
TEST(QUBFactoriesTest, NamedObjectsAreFiledAndUnnamedOnesAreNot) {
    auto booted = qubtest::bootEngine(256, 320, qubtest::seventeenColors());
    auto& qub = *booted.qub;

    const auto set = qub.createTileset(std::nullopt, 4, 5, 12);
    EXPECT_EQ(set->tileSize, 12);
    EXPECT_EQ(set->hTiles, 4);
    EXPECT_EQ(set->vTiles, 5);
    const auto map = qub.createTilemap(std::nullopt, set);
    EXPECT_EQ(map->hTiles, 22);
    EXPECT_EQ(map->vTiles, 27);
    const auto font = qub.createFont(std::nullopt, set, u"ab", 3, 2);
    EXPECT_EQ(font->characters, u"ab");
    EXPECT_EQ(font->firstTileIndex, 3);
    EXPECT_EQ(font->numColors, 2);
    EXPECT_TRUE(qub.rom->tilesets.empty() && qub.rom->tilemaps.empty() && qub.fonts.empty());
    EXPECT_EQ(qub.defaultFont, nullptr);

    const auto namedSet = qub.createTileset("hud", 1, 1, 8);
    const auto namedMap = qub.createTilemap("hud", namedSet, 3, 2, qub::ColorMap{{1, 2}});
    const auto namedFont = qub.createFont("tiny", namedSet, u"x");
    EXPECT_EQ(qub.rom->tilesets.at("hud"), namedSet);
    EXPECT_EQ(qub.rom->tilemaps.at("hud"), namedMap);
    EXPECT_EQ(qub.fonts.at("tiny"), namedFont);
    EXPECT_EQ(namedMap->hTiles, 3);
    EXPECT_EQ(namedMap->colorMap->get(1), 2);
    EXPECT_EQ(qub.defaultFont, nullptr) << "createFont does not set the default font";

    const auto graphics = qub.createGraphics();
    EXPECT_EQ(graphics->width, 256);
    EXPECT_EQ(graphics->height, 320);
    EXPECT_EQ(qub.createGraphics(10, 20, std::vector<int>{0, 3})->height, 20);
}

// A tile size of 10 gives 256 / 10 = 25.6, rounded up to 26, and 320 / 10 = 32. The built-in
// font's 32 x 40 map implies 8-pixel tiles. Passing nullptr with sizes uses the default font at
// the given size.
TEST(QUBFactoriesTest, TextmapsComeFromAFontOrTheDefaultOne) {
    auto booted = qubtest::bootEngine(256, 320, qubtest::seventeenColors());
    auto& qub = *booted.qub;
    EXPECT_EQ(qubtest::errorOf([&] { (void)qub.createTextmap(); }), "No default font");
    // An explicit font works while there is no default; sizes round up.
    const auto font = qub.createFont(std::nullopt, qub.createTileset(std::nullopt, 1, 1, 10), u"AB", 4);
    const auto own = qub.createTextmap(font);
    EXPECT_EQ(own->hTiles, 26);
    EXPECT_EQ(own->vTiles, 32);
    EXPECT_EQ(own->tileFor(u'B'), 6);

    auto withFont = qubtest::bootEngine(256, 320, qubtest::seventeenColors(),
                                        {qub::featureClass<qub::features::fonts::KernalFont>()});
    const auto map = withFont.qub->createTextmap();
    EXPECT_EQ(map->hTiles, 32);
    EXPECT_EQ(map->vTiles, 40);
    EXPECT_EQ(map->tileset, withFont.qub->defaultFont->tileset);
    EXPECT_EQ(map->tileFor(u'A'), 34);
    EXPECT_EQ(withFont.qub->createTextmap(nullptr, 5, 6)->hTiles, 5);
}

// Deriving a size divides by the tile size, so a tile size of 0 throws, and so does a null
// tileset. Explicit sizes skip that division.
TEST(QUBFactoriesTest, SizesFromATileSizeOfZeroAreRefused) {
    auto booted = qubtest::bootEngine(64, 64, qubtest::seventeenColors());
    auto& qub = *booted.qub;
    const auto zero = qub.createTileset(std::nullopt, 1, 1, 0);
    EXPECT_THROW((void)qub.createTilemap(std::nullopt, zero), qub::Error);
    EXPECT_THROW((void)qub.createTextmap(qub.createFont(std::nullopt, zero, u"a")), qub::Error);
    EXPECT_THROW((void)qub.createTilemap(std::nullopt, nullptr), qub::Error);
    // Given sizes need no tile size.
    EXPECT_EQ(qub.createTilemap(std::nullopt, zero, 2, 3)->vTiles, 3);
}

} // namespace
