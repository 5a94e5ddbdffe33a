// The ROM image built from assets/ and compiled into the game holds everything the game looks
// up by name, and its font can draw every text the game prints.
// Without assets/ there is no generated ROM, and nothing to check.
#if __has_include("orvane/RomHex.hpp")
#include "orvane/RomHex.hpp"

#include "qub/audio/AudioData.hpp"
#include "qub/display/Sprite.hpp"
#include "qub/rom/Rom.hpp"
#include "qub/text/Font.hpp"
#include "qub/tiles/Tilemap.hpp"
#include "qub/tiles/Tileset.hpp"
#include "support/GameTexts.hpp"
#include "support/ShippedRom.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The expected lists are sorted, so these comparisons hold only when the maps iterate their keys
// in ascending order; a null value is reported under its key.
template <typename Map> std::vector<std::string> keysOf(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) {
        EXPECT_NE(value, nullptr) << key;
        keys.push_back(key);
    }
    return keys;
}

// Takes the vector by value and returns the sorted copy.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

TEST(ShippedRom, HoldsWhatTheGameLooksUp) {
    // The first chunk of the generated hex text may hold only lowercase hex digits, checked before
    // the ROM is decoded.
    const std::string hex0 = orvane::ROM_HEX[0];
    ASSERT_EQ(hex0.find_first_not_of("0123456789abcdef"), std::string::npos);
    const auto rom = qubtest::shippedRom();

    ASSERT_EQ(rom->palette.size(), 17);
    EXPECT_EQ(rom->palette.colors()[0], 0x000000FFu);
    EXPECT_EQ(rom->palette.colors()[1], 0x1A1C2CFFu);

    EXPECT_EQ(keysOf(rom->tilesets), (std::vector<std::string>{"font:russian", "ui"}));
    EXPECT_EQ(keysOf(rom->tilemaps), (std::vector<std::string>{"ui"}));
    const auto& ui = rom->tilemaps.at("ui");
    EXPECT_EQ(ui->hTiles, 9);
    EXPECT_EQ(ui->vTiles, 3);
    // Pointers are compared, so the tilemap must refer to the same tileset object the ROM holds
    // under "ui".
    EXPECT_EQ(ui->tileset, rom->tilesets.at("ui"));
    EXPECT_EQ(rom->tilesets.at("ui")->tileSize, 8);

    EXPECT_EQ(keysOf(rom->fonts), (std::vector<std::string>{"russian"}));
    const auto& font = rom->fonts.at("russian");
    // The character string and the tileset both hold 161 entries, one tile per character.
    EXPECT_EQ(font->characters.size(), 161u);
    EXPECT_EQ(font->tileset, rom->tilesets.at("font:russian"));
    EXPECT_EQ(font->tileset->numTiles(), 161);

    EXPECT_EQ(keysOf(rom->sprites), sorted({"earth", "earth_deb_1", "earth_deb_2", "earth_deb_3", "meteor", "ore",
                                            "sat_laser", "sat_fire", "sat_bomb", "bomb", "50", "100", "200"}));
    for (const auto& [name, sprite] : rom->sprites) {
        EXPECT_GT(sprite->width, 0) << name;
        EXPECT_GT(sprite->height, 0) << name;
    }

    EXPECT_EQ(keysOf(rom->audioData), sorted({"nasa", "big_explosion", "menu", "explosion", "coin"}));
    for (const auto& [name, audio] : rom->audioData) {
        EXPECT_GE(audio->channels, 1) << name;
        EXPECT_GT(audio->rate, 0) << name;
        EXPECT_GT(audio->length, 0) << name;
    }
    // No raw data entries are expected beyond the named assets.
    EXPECT_TRUE(rom->data.empty());
}

TEST(ShippedRom, FontCoversEveryGameText) {
    const auto rom = qubtest::shippedRom();
    const std::u16string& characters = rom->fonts.at("russian")->characters;
    // Spaces and newlines are skipped, and a missing character is reported as its code point in
    // hex.
    for (const std::u16string& text : gameTexts())
        for (const char16_t c : text)
            if (c != u' ' && c != u'\n') {
                EXPECT_NE(characters.find(c), std::u16string::npos) << "U+" << std::hex << static_cast<int>(c);
            }
}

#endif
