// The ROM builder over a small asset tree: the image it writes, the order of its chunks, the
// errors that name the failing file, and the hexadecimal text.
#include "qub/rom/tools/RomBuilder.hpp"

#include "qub/Error.hpp"
#include "qub/data/Zlib.hpp"
#include "qub/formats/PngFixture.hpp"
#include "qub/formats/WavFixture.hpp"
#include "qub/rom/Rom.hpp"
#include "qub/rom/converters/AseFixture.hpp"
#include "qub/text/Font.hpp"
#include "qub/tiles/Tilemap.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using qub::rom::tools::RomBuilder;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Creates any missing parent directories first, so assets can be written straight into subfolders
// of the tree.
void writeBytes(const std::string& path, const Bytes& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeText(const std::string& path, const std::string& text) { writeBytes(path, Bytes(text.begin(), text.end())); }

// A complete little asset tree: palette, tile map, sprite, font with sheet, sound.
void makeAssets(const qub::testing::TempDir& dir) {
    // Two colours, one per line.
    writeText(dir.file("palette/pal"), "#FF0000\n#FFFFFF\n");
    // A 16 x 8 map on an 8-pixel grid with one solid tile drawn.
    auto map = qub::testing::makeAse(16, 8, 1, {{{0, 0, 0, 8, 8, Bytes(64, 1)}}}, {}, 8);
    writeBytes(dir.file("tilemaps/ui.aseprite"), qub::testing::bytesOf(*map));
    auto sprite = qub::testing::makeAse(2, 2, 1, {{{0, 0, 0, 2, 2, {1, 2, 2, 1}}}});
    writeBytes(dir.file("sprites/ship.aseprite"), qub::testing::bytesOf(*sprite));
    // A 16 x 8 RGBA sheet holds two 8-pixel glyphs side by side; pixels 0 and 8 are the first
    // pixel of each.
    std::vector<std::uint32_t> sheet(16 * 8, 0);
    sheet[0] = 0xFFFFFFFF;
    sheet[8] = 0xFF0000FF;
    std::filesystem::create_directories(dir.file("fonts"));
    qub::testing::writePng(dir.file("fonts/f.png"), 16, 8, sheet);
    // One of the two characters is non-ASCII, so the font's character list must survive beyond
    // single bytes.
    writeText(dir.file("fonts/f.json"), R"({"bitmap":"f.png","tileSize":8,"characters":"AБ"})");
    qub::testing::WavFixture wav;
    wav.data = {1, 2, 3, 4};
    writeBytes(dir.file("audio/beep.wav"), wav.bytes());
    // A dot file in an asset folder, which the build must pass over without error.
    writeText(dir.file("audio/.notes"), "ignored");
}

// Returns the build's error message, or an empty string if it succeeds.
std::string buildError(const std::string& dir) {
    return qubtest::errorOf([&] { (void)RomBuilder::build(dir); });
}

} // namespace

TEST(RomBuilder, BuildsAnImageTheReaderAccepts) {
    qub::testing::TempDir dir("rombuild");
    makeAssets(dir);
    const auto rom = RomBuilder::build(dir.str());
    // The image opens with four magic bytes followed by 3, and its compressed form must inflate
    // back to it exactly.
    EXPECT_EQ(Bytes(rom.image.begin(), rom.image.begin() + 5), (Bytes{0x4D, 0x4F, 0x52, 0x51, 3}));
    EXPECT_EQ(qub::data::inflate(rom.compressed), rom.image);

    const auto decoded = qub::rom::Rom::fromBytes(rom.compressed, true);
    // Two palette lines give three entries; the first line, #FF0000, is read back at index 1 as
    // 0xFF0000FF.
    EXPECT_EQ(decoded->palette.size(), 3);
    EXPECT_EQ(decoded->palette.colors()[1], 0xFF0000FFu);
    ASSERT_EQ(decoded->tilemaps.count("ui"), 1u);
    EXPECT_NE(decoded->tilemaps.at("ui")->tileset, nullptr);
    EXPECT_EQ(decoded->sprites.count("ship"), 1u);
    ASSERT_EQ(decoded->fonts.count("f"), 1u);
    EXPECT_EQ(decoded->fonts.at("f")->characters, u"AБ");
    EXPECT_NE(decoded->fonts.at("f")->tileset, nullptr);
    EXPECT_EQ(decoded->audioData.count("beep"), 1u);

    // Building twice gives the same image: nothing is carried over between builds.
    EXPECT_EQ(RomBuilder::build(dir.str()).image, rom.image);
}

TEST(RomBuilder, ErrorsNameTheFile) {
    struct Case {
        const char* what;
        std::function<void(const qub::testing::TempDir&)> change;
        std::string error; // after the asset root
    };
    // Uppercase extensions are still picked up: x.ASEPRITE is parsed as a sprite, and beep.WAV
    // clashes with beep.wav under the name "beep".
    const Case cases[] = {
        {"bad sound", [](const auto& d) { writeText(d.file("audio/bad.wav"), "RIFX"); },
         "/audio/bad.wav: RIFF header expected"},
        {"bad sprite", [](const auto& d) { writeText(d.file("sprites/x.ASEPRITE"), "nope"); }, "/sprites/x.ASEPRITE: "},
        {"no palette", [](const auto& d) { std::filesystem::remove(d.file("palette/pal")); },
         "/palette: no palette file"},
        {"two palettes", [](const auto& d) { writeText(d.file("palette/more"), "#00FF00\n"); },
         "/palette/pal: more than one palette"},
        {"same name twice",
         [](const auto& d) { std::filesystem::copy_file(d.file("audio/beep.wav"), d.file("audio/beep.WAV")); },
         "/audio/beep.wav: a second chunk of kind 6 named \"beep\""},
        {"too many colours",
         [](const auto& d) {
             std::string lines;
             for (int i = 0; i < 300; ++i) lines += "#000001\n";
             writeText(d.file("palette/pal"), lines);
         },
         "/palette/pal: Too many palette colours: 256 (at most 255)"},
    };
    // Each case starts from a fresh complete tree with one change, so exactly one problem is
    // present. The message must begin with the asset root and the offending path and stay on a
    // single line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qub::testing::TempDir dir("rombuild-err");
        makeAssets(dir);
        c.change(dir);
        const std::string error = buildError(dir.str());
        const std::string expected = dir.str() + c.error;
        EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(RomBuilder, HexText) {
    // Each byte becomes two lowercase hex digits, and an empty input still yields one empty piece.
    EXPECT_EQ(RomBuilder::toHexPieces({0x00, 0x7F, 0xAB, 0xFF}), (std::vector<std::string>{"007fabff"}));
    EXPECT_EQ(RomBuilder::toHexPieces({}), (std::vector<std::string>{""}));
    // HEX_PIECE + 3 bytes make 2 * HEX_PIECE + 6 digits: two full pieces of HEX_PIECE characters,
    // then a last piece of 6 holding the three leftover bytes.
    const Bytes big(RomBuilder::HEX_PIECE + 3, 0x5A);
    const auto pieces = RomBuilder::toHexPieces(big);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].size(), RomBuilder::HEX_PIECE);
    EXPECT_EQ(pieces[2], "5a5a5a");
    // The source holds each piece as a quoted string along with the number of pieces; the header
    // only declares the array.
    const std::string source = RomBuilder::hexSource({0x78, 0xDA});
    EXPECT_NE(source.find("\"78da\""), std::string::npos);
    EXPECT_NE(source.find("ROM_HEX_PIECES = 1;"), std::string::npos);
    EXPECT_NE(RomBuilder::hexHeader().find("extern const char* const ROM_HEX[];"), std::string::npos);
}
