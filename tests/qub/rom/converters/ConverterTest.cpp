// The converter base, the chunk naming rule and the converter table.
#include "qub/rom/converters/Converter.hpp"

#include "qub/Palette.hpp"
#include "qub/rom/converters/ConverterTable.hpp"
#include "qub/rom/converters/audio/wav/Converter.hpp"
#include "qub/rom/converters/fonts/json/Converter.hpp"
#include "qub/rom/converters/palette/png/Converter.hpp"
#include "qub/rom/converters/palette/text/Converter.hpp"
#include "qub/rom/converters/sprites/aseprite/Converter.hpp"
#include "qub/rom/converters/tilemaps/aseprite/Converter.hpp"

#include <gtest/gtest.h>

namespace conv = qub::rom::converters;

// chunkName keeps the text after the last '/' or '\' and drops only the last extension. So
// "a/b\c/d.e.f" gives "d.e", and a dot in a directory name is ignored. ".hidden" and "dir/" both
// give "".
TEST(Converter, ChunkNames) {
    struct Case {
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        {"assets/sprites/ship.aseprite", "ship"},
        {"sounds\\laser.shot.wav", "laser.shot"},
        {"ship", "ship"},
        {"a/b\\c/d.e.f", "d.e"},
        {"dir.x/file", "file"},
        {".hidden", ""},
        {"", ""},
        {"dir/", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(conv::Converter::chunkName(c.path), c.name) << c.path;
}

// CONVERTERS is keyed by category, then by file extension. The palette category has two entries:
// "" for text palettes and "png".
TEST(Converter, TableHoldsSharedDefaultInstances) {
    const auto& t = qub::rom::CONVERTERS;
    ASSERT_EQ(t.size(), 5u);
    auto at = [&](const char* c, const char* e) { return t.at(c).at(e).get(); };
    EXPECT_NE(dynamic_cast<conv::audio::wav::Converter*>(at("audio", "wav")), nullptr);
    EXPECT_NE(dynamic_cast<conv::palette::text::Converter*>(at("palette", "")), nullptr);
    EXPECT_NE(dynamic_cast<conv::palette::png::Converter*>(at("palette", "png")), nullptr);
    EXPECT_NE(dynamic_cast<conv::fonts::json::Converter*>(at("fonts", "json")), nullptr);
    EXPECT_NE(dynamic_cast<conv::sprites::aseprite::Converter*>(at("sprites", "aseprite")), nullptr);
    EXPECT_NE(dynamic_cast<conv::tilemaps::aseprite::Converter*>(at("tilemaps", "aseprite")), nullptr);
    EXPECT_EQ(t.at("palette").size(), 2u);
    // The same lookup twice gives the same object, so the table hands out shared instances.
    // Sprites and tilemaps keep separate aseprite converters.
    EXPECT_EQ(at("sprites", "aseprite"), at("sprites", "aseprite"));
    EXPECT_NE(at("sprites", "aseprite"), at("tilemaps", "aseprite"));

    // What each gives before it has processed anything.
    const qub::rom::ConverterTable fresh = qub::rom::makeConverters();
    EXPECT_NE(fresh.at("audio").at("wav"), t.at("audio").at("wav"));
    const std::pair<const char*, const char*> entries[] = {{"audio", "wav"},        {"palette", ""},
                                                           {"palette", "png"},      {"fonts", "json"},
                                                           {"sprites", "aseprite"}, {"tilemaps", "aseprite"}};
    // Chunk slots reported before any file is processed: the WAV converter has one, fonts and
    // tilemaps have two each, and palettes and sprites have none. Every slot is null.
    const std::size_t nulls[] = {1, 0, 0, 2, 0, 2};
    for (std::size_t i = 0; i < 6; ++i) {
        const auto chunks = fresh.at(entries[i].first).at(entries[i].second)->getChunks();
        EXPECT_EQ(chunks.size(), nulls[i]) << entries[i].first;
        for (const auto& c : chunks) EXPECT_EQ(c, nullptr);
    }
    auto& text = static_cast<conv::palette::text::Converter&>(*fresh.at("palette").at(""));
    // A new text palette already holds colour 0 as entry 0, before it has read any file.
    EXPECT_EQ(text.colors, (std::vector<std::int64_t>{0}));

    // The base converter's process does nothing but return itself, and it has no chunks.
    conv::Converter base;
    const qub::Palette palette;
    EXPECT_EQ(&base.process("anything", palette), &base);
    EXPECT_TRUE(base.getChunks().empty());
}
