// The built-in font: its sheet's layout, the font the feature installs, and its in-place recolouring.
#include "qub/features/fonts/KernalFont.hpp"
#include "qub/BootEngine.hpp"
#include "qub/data/KernalFontData.hpp"
#include "qub/text/Font.hpp"
#include "qub/tiles/Tileset.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using qub::data::KernalFontData;
using qub::features::fonts::KernalFont;

// Glyph k of the sheet as 64 flags (pixel set or not), whatever colour the sheet holds now.
std::vector<bool> glyphShape(int k) {
    std::vector<bool> shape;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            shape.push_back(
                KernalFontData::DATA[static_cast<std::size_t>((k % 16) * 8 + x + ((k / 16) * 8 + y) * 128)] != 0);
    return shape;
}

TEST(KernalFontTest, SheetHoldsNinetySixDistinctGlyphsWithABlankSpace) {
    ASSERT_EQ(KernalFontData::DATA.size(), 6144u);
    std::set<std::vector<bool>> shapes;
    for (int k = 0; k < 96; ++k) {
        const auto shape = glyphShape(k);
        const bool blank = std::find(shape.begin(), shape.end(), true) == shape.end();
        EXPECT_EQ(blank, k == 0) << "glyph " << k;
        shapes.insert(shape);
    }
    EXPECT_EQ(shapes.size(), 96u) << "every glyph must look different";
    EXPECT_EQ(KernalFont::CHARACTERS.size(), 96u);
    EXPECT_EQ(KernalFont::CHARACTERS[33], u'A');
    EXPECT_EQ(KernalFont::CHARACTERS[62], u'\u2191');
    EXPECT_EQ(KernalFont::CHARACTERS[64], u'\u2713');
    EXPECT_EQ(KernalFont::CHARACTERS[91], u'\u00A3');
    EXPECT_EQ(KernalFont::CHARACTERS[93], u'\u2190');
    EXPECT_EQ(KernalFont::CHARACTERS[94], u'\u2592');
    EXPECT_EQ(KernalFont::CHARACTERS[95], u'\u2593');
    for (const char16_t missing : {u'^', u'`', u'{', u'}', u'~'})
        EXPECT_EQ(KernalFont::CHARACTERS.find(missing), std::u16string::npos);
}

TEST(KernalFontTest, EnableInstallsTheDefaultFontInTheBrightestColour) {
    // Only the first enable in the process finds the sheet's 1s; later ones keep its colour.
    const bool fresh =
        std::find(KernalFontData::DATA.begin(), KernalFontData::DATA.end(), 1) != KernalFontData::DATA.end();
    auto booted = qubtest::bootEngine(256, 320, qubtest::seventeenColors(), {qub::featureClass<KernalFont>()});
    auto& qub = *booted.qub;
    ASSERT_EQ(qub.rom->palette.brightestIndex(), 16);

    const auto feature = qub.feature<KernalFont>();
    ASSERT_NE(feature, nullptr);
    ASSERT_NE(qub.defaultFont, nullptr);
    EXPECT_EQ(qub.defaultFont, feature->font);
    EXPECT_EQ(qub.fonts.at("kernal"), qub.defaultFont);
    const auto& font = *qub.defaultFont;
    EXPECT_EQ(font.name, "kernal");
    EXPECT_EQ(font.characters, KernalFont::CHARACTERS);
    EXPECT_EQ(font.firstTileIndex, 0);
    EXPECT_EQ(font.numColors, 1);
    ASSERT_EQ(font.tileset->numTiles(), 96);
    EXPECT_EQ(font.tileset->tileSize, 8);
    EXPECT_EQ(qub.rom->tilesets.size(), 0u) << "the font's tile set has no name";

    // Tile k + 1 is glyph k; every glyph pixel holds one colour b (16 here on a fresh sheet), every
    // other pixel 0.
    const int b = *std::max_element(KernalFontData::DATA.begin(), KernalFontData::DATA.end());
    if (fresh) {
        EXPECT_EQ(b, 16);
    }
    for (int k = 0; k < 96; ++k) {
        const auto& tile = *font.tileset->get(k);
        const auto shape = glyphShape(k);
        for (std::size_t i = 0; i < 64; ++i) ASSERT_EQ(tile.indecies->at(i), shape[i] ? b : 0) << "tile " << k + 1;
    }
    // 'A' is tile 34, the arrow up tile 63, the pound sign tile 92.
    EXPECT_EQ(font.characters.find(u'A') + 1, 34u);
    EXPECT_EQ(font.characters.find(u'\u2191') + 1, 63u);
    EXPECT_EQ(font.characters.find(u'\u00A3') + 1, 92u);
}

TEST(KernalFontTest, RecoloursItsOwnSheetSoALaterPaletteKeepsTheFirstColour) {
    // The sheet is shared by the whole process: the first enable (here or in another test) wrote its
    // brightest index into it, and no byte of value 1 is left for a later enable to recolour.
    (void)qubtest::bootEngine(64, 64, qubtest::seventeenColors(), {qub::featureClass<KernalFont>()});
    std::set<int> values(KernalFontData::DATA.begin(), KernalFontData::DATA.end());
    ASSERT_EQ(values.size(), 2u);
    const int first = *values.rbegin();

    auto other = qubtest::bootEngine(64, 64, {0x000000, 0x808080, 0x404040}, {qub::featureClass<KernalFont>()});
    EXPECT_EQ(other.qub->rom->palette.brightestIndex(), 1);
    const auto& tile = *other.qub->defaultFont->tileset->get(33);
    for (const auto v : *tile.indecies) EXPECT_TRUE(v == 0 || v == first);
}

} // namespace
