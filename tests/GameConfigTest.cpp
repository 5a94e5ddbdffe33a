// The engine configuration the game boots with, and the hexadecimal ROM text it reads.
#include "GameConfig.hpp"

#include "MainMenu.hpp"
#include "qub/rom/Rom.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(GameConfigTest, FrameFeaturesInOrderRomAndMainScene) {
    const qub::Config config = gameConfig();
    EXPECT_EQ(config.resolution, qub::Resolution::PIXELS(256, 320));
    ASSERT_EQ(config.features.size(), 2u);
    EXPECT_EQ(config.features[0].name, "qub.features.fonts.KernalFont");
    EXPECT_EQ(config.features[1].name, "qub.features.devtools.console.ConsoleFeature");
    EXPECT_EQ(config.mainScene.name, "MainMenu");
    EXPECT_EQ(config.mainScene.name, MainMenu::CLASS_NAME);
    ASSERT_NE(config.rom, nullptr);
    EXPECT_EQ(config.rom->palette.size(), 17);
}

TEST(GameConfigTest, ShippedTextIsLowerCaseHexOfAZlibStream) {
    const std::string text = shippedRomText();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.size() % 2, 0u);
    EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos);
    const auto bytes = decodeRomText(text);
    EXPECT_EQ(bytes.size(), text.size() / 2);
    // A zlib header: deflate with a 32 KiB window, and a check value that makes it a multiple of 31.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0x78);
    EXPECT_EQ((bytes[0] * 256 + bytes[1]) % 31, 0);
}

TEST(GameConfigTest, DecodesDigitPairsAndRefusesAnythingElse) {
    EXPECT_EQ(decodeRomText(""), std::vector<std::uint8_t>{});
    EXPECT_EQ(decodeRomText("00ff7Aa5"), (std::vector<std::uint8_t>{0x00, 0xFF, 0x7A, 0xA5}));
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"abc", "Invalid ROM text: odd number of hexadecimal digits (3)"},
        {"0g", "Invalid ROM text: no hexadecimal digit at position 1"},
        {"00 1", "Invalid ROM text: no hexadecimal digit at position 2"},
        {std::string("0\0", 2), "Invalid ROM text: no hexadecimal digit at position 1"},
        {"\xd0\xb6", "Invalid ROM text: no hexadecimal digit at position 0"},
    };
    for (const auto& [text, message] : bad) EXPECT_EQ(qubtest::errorOf([&] { (void)decodeRomText(text); }), message);
    // Well-formed text of something that is no zlib stream fails in the reader.
    EXPECT_NE(qubtest::errorOf([] { (void)gameConfig("0000"); }).find("Invalid zlib stream"), std::string::npos);
}

} // namespace
