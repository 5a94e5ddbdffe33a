// Palette converters: text palettes line by line, PNG palettes by PLTE or by distinct pixel
// colours, and the palette block they write.
#include "qub/rom/converters/palette/PaletteConverter.hpp"

#include "qub/Error.hpp"
#include "qub/Palette.hpp"
#include "qub/formats/PngFixture.hpp"
#include "qub/formats/PngReader.hpp"
#include "qub/rom/converters/palette/png/Converter.hpp"
#include "qub/rom/converters/palette/text/Converter.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace text = qub::rom::converters::palette::text;
namespace pngc = qub::rom::converters::palette::png;
using qub::rom::converters::palette::PaletteConverter;
using Colors = std::vector<std::int64_t>;

// Parsing starts from colour 0 and reads one colour per line. A line starting with "--" is
// skipped, but leading blanks stop it being a comment. Blanks and the prefixes "#", "0x" and "0X"
// are skipped, then hex digits are read until the first other character, so a line without digits
// gives 0. A final line break does not start another line, but an empty line before it does.
TEST(TextPalette, Lines) {
    struct Case {
        const char* what;
        std::string text;
        Colors colors;
    };
    std::string many;
    // 300 lines holding hex values 100001 upward.
    for (int i = 1; i <= 300; ++i) many += "#" + std::to_string(100000 + i) + "\n";
    const Case cases[] = {
        {"comment, #, 0x, empty", "-- comment\n#1A1C2C\n0x00FF00\n\n", {0, 0x1A1C2C, 0x00FF00, 0}},
        {"no final line break", "-- comment\n#1A1C2C\n0x00FF00\n", {0, 0x1A1C2C, 0x00FF00}},
        {"CRLF", "#1A1C2C\r\nff0000\r\n", {0, 0x1A1C2C, 0xFF0000}},
        {"empty file", "", {0}},
        {"blank before dashes is no comment", " -- x", {0, 0}},
        {"blanks, a second 0X, trailing text", "  0XAbCdEf is teal\n#0x123", {0, 0xABCDEF, 0x123}},
        {"a lone CR stops the digits", "12\r", {0, 0x12}},
        {"no digits", "zz\n-\n", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        text::Converter converter;
        converter.parse(c.text);
        EXPECT_EQ(converter.colors, c.colors) << c.what;
    }
    text::Converter full;
    full.parse(many);
    ASSERT_EQ(full.colors.size(), 256u);
    EXPECT_EQ(full.colors[255], 0x100255);
}

// process reads a file and appends its colours to those already held. It returns the converter
// itself, throws on a missing file and makes no chunks.
TEST(TextPalette, ProcessAccumulatesOverFiles) {
    qub::testing::TempDir dir("textpal");
    std::ofstream(dir.file("palette")) << "#1A1C2C\n";
    std::ofstream(dir.file("more")) << "#FFFFFF\n";
    text::Converter converter;
    const qub::Palette palette;
    EXPECT_EQ(&converter.process(dir.file("palette"), palette), &converter);
    converter.process(dir.file("more"), palette);
    EXPECT_EQ(converter.colors, (Colors{0, 0x1A1C2C, 0xFFFFFF}));
    EXPECT_THROW(converter.process(dir.file("none"), palette), qub::Error);
    EXPECT_EQ(converter.getChunks().size(), 0u);
}

TEST(PaletteBlock, Bytes) {
    // The block is one count byte, which counts the leading 0, then three bytes per colour in
    // blue, green, red order. So 0x1A1C2C is written as 2C 1C 1A.
    EXPECT_EQ(PaletteConverter().getBytes(), (std::vector<std::uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(PaletteConverter({0, 0x1A1C2C}).getBytes(), (std::vector<std::uint8_t>{2, 0, 0, 0, 0x2C, 0x1C, 0x1A}));
    EXPECT_EQ(PaletteConverter(Colors(255, 7)).getBytes().size(), 1u + 255 * 3);
    struct Case {
        Colors colors;
        const char* error;
    };
    // At most 255 colours fit. Each colour must lie from 0 to 0xFFFFFF.
    const Case cases[] = {
        {Colors(256, 0), "Too many palette colours: 256 (at most 255)"},
        {{0, 0x1000000}, "Value out of range"},
        {{-1}, "Value out of range"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qubtest::errorOf([&] { (void)PaletteConverter(c.colors).getBytes(); }), c.error);
    }
    // Seven hex digits in a text palette are refused when written, not cut to six.
    text::Converter seven;
    // parse keeps 0x1234567 as it is; only getBytes refuses it.
    seven.parse("1234567");
    EXPECT_THROW((void)seven.getBytes(), qub::Error);
}

TEST(PngPalette, TrueColourTakesDistinctPixelsInOrder) {
    qub::testing::TempDir dir("pngpal");
    // red, black, red, green: black is the leading 0, the second red is already there.
    qub::testing::writePng(dir.file("a.png"), 2, 2, {0xFF0000FF, 0x000000FF, 0xFF000080, 0x00FF00FF});
    pngc::Converter converter;
    converter.process(dir.file("a.png"), qub::Palette());
    EXPECT_EQ(converter.colors, (Colors{0, 0xFF0000, 0x00FF00}));
    // A second file adds only what is new; the walk stops at 256 entries.
    std::vector<std::uint32_t> ramp;
    // Pixel i has RGB 0x00ii01 for i below 256. So 0x000001 is the first new colour, at index 3,
    // and 253 more reach the 256 stop.
    for (std::uint32_t i = 0; i < 300; ++i) ramp.push_back((i << 8 | 0x01) << 8 | 0xFF);
    qub::testing::writePng(dir.file("b.png"), 300, 1, ramp);
    converter.process(dir.file("b.png"), qub::Palette());
    EXPECT_EQ(converter.colors.size(), 256u);
    EXPECT_EQ(converter.colors[3], 0x000001);
}

// For palette images (names containing "3p"), the colours are 0 followed by every PLTE entry in
// order. For other images, the distinct colours must equal those read from the answer key.
TEST(PngPalette, PngSuite) {
    const std::string suite = std::string(QUB_TESTDATA_DIR) + "/png/pngsuite/";
    for (const auto& e : std::filesystem::directory_iterator(suite + "primary")) {
        const std::string name = e.path().filename().string();
        SCOPED_TRACE(name);
        pngc::Converter fromImage;
        fromImage.process(e.path().string(), qub::Palette());
        const qub::formats::PngImage check = qub::formats::PngReader::fromFile(suite + "primary_check/" + name);
        std::set<std::int64_t> checkColors{0};
        for (std::size_t i = 0; i < check.rgba.size(); i += 4)
            checkColors.insert(check.rgba[i] << 16 | check.rgba[i + 1] << 8 | check.rgba[i + 2]);
        if (name.find("3p") != std::string::npos) {
            // Every PLTE entry in order, so every colour of the answer key is among them.
            const auto image = qub::formats::PngReader::fromFile(e.path().string());
            EXPECT_EQ(fromImage.colors.size(), 1 + image.palette.size());
            for (const std::int64_t c : checkColors) {
                if (c != 0) {
                    EXPECT_NE(std::find(fromImage.colors.begin(), fromImage.colors.end(), c), fromImage.colors.end());
                }
            }
        } else {
            // The distinct colours agree with those of the answer key, up to the 256-entry stop.
            pngc::Converter fromCheck;
            fromCheck.process(suite + "primary_check/" + name, qub::Palette());
            EXPECT_EQ(fromImage.colors, fromCheck.colors);
            // The sets are compared only when the answer key has at most 256 colours, since the
            // walk stops there.
            if (checkColors.size() <= 256) {
                EXPECT_EQ(std::set<std::int64_t>(fromImage.colors.begin(), fromImage.colors.end()), checkColors);
            }
        }
    }
}
