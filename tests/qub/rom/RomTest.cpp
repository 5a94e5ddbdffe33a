// The ROM record: what its constructor stores and what a missing name gives.
#include "qub/rom/Rom.hpp"

#include "qub/audio/AudioData.hpp"

#include <gtest/gtest.h>

// The Rom constructor takes the palette and six maps in this order: audio data, tilesets,
// tilemaps, sprites, fonts and raw data. The checks compare the very shared pointers that were
// passed in.
TEST(RomTest, StoresItsMapsAndStartsWithoutAudioBuffers) {
    using qub::rom::Rom;
    const qub::Palette palette({0x000000, 0x123456});
    auto sound = std::make_shared<qub::audio::AudioData>(1, 8000, 8, std::vector<std::uint8_t>{1});
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{9, 8});
    const Rom rom(palette, Rom::AudioDataMap{{"zap", sound}}, Rom::TilesetMap{}, Rom::TilemapMap{}, Rom::SpriteMap{},
                  Rom::FontMap{}, Rom::DataMap{{"level", bytes}});
    EXPECT_EQ(rom.palette.colors(), palette.colors());
    EXPECT_EQ(rom.audioData.at("zap"), sound);
    EXPECT_EQ(rom.data.at("level"), bytes);
    // audioBuffers is not one of the constructor's arguments, so it starts empty even though
    // audioData holds a sound.
    EXPECT_TRUE(rom.audioBuffers.empty());
    // Each map is keyed on its own, so the name "zap" in audioData gives no entry in sprites or in
    // data.
    EXPECT_EQ(rom.sprites.count("zap"), 0u);
    EXPECT_EQ(rom.data.find("zap"), rom.data.end());

    // All-empty braces give a default palette and empty maps, and that palette then reports size
    // 0.
    const Rom empty({}, {}, {}, {}, {}, {}, {});
    EXPECT_EQ(empty.palette.size(), 0);
    EXPECT_TRUE(empty.audioData.empty() && empty.fonts.empty() && empty.tilesets.empty() && empty.tilemaps.empty());
}
