// The font converter: description parsing, the bitmap path rules, and the two chunks it makes.
#include "qub/rom/converters/fonts/json/Converter.hpp"

#include "qub/Error.hpp"
#include "qub/Palette.hpp"
#include "qub/formats/PngFixture.hpp"
#include "qub/rom/FontChunk.hpp"
#include "qub/rom/TilesetChunk.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using qub::rom::converters::fonts::json::Converter;
using qub::rom::converters::fonts::json::FontDescription;
using Bytes = std::vector<std::uint8_t>;

// bitmapPath resolves the bitmap against the description's directory. It turns '\' into '/', drops
// empty and "." parts, and lets ".." remove one part. Extra ".." are kept at the front: "a/b"
// minus three parts gives "../x.png". A leading '/' is kept.
TEST(FontJson, BitmapPathRules) {
    struct Case {
        const char* description;
        const char* bitmap;
        const char* path;
    };
    const Case cases[] = {
        {"fonts/big.json", "big.png", "fonts/big.png"},
        {"big.json", "big.png", "big.png"},
        {"big.json", "./a/../b.png", "b.png"},
        {"assets/fonts/x.json", "../sheets/x.png", "assets/sheets/x.png"},
        {"assets\\fonts\\x.json", "sub\\x.png", "assets/fonts/sub/x.png"},
        {"a/b/x.json", "../../../x.png", "../x.png"},
        {"a/x.json", "../../../x.png", "../../x.png"},
        {"a//b/./x.json", "c//d.png", "a/b/c/d.png"},
        {"/abs/fonts/x.json", "x.png", "/abs/fonts/x.png"},
        {"mixed/dir\\x.json", "y.png", "mixed/dir/y.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(Converter::bitmapPath(c.description, c.bitmap), c.path) << c.description;
}

TEST(FontJson, DescriptionFields) {
    struct Case {
        const char* json;
        const char* bitmap;
        int tileSize;
        const char* characters;
    };
    const Case cases[] = {
        {R"({"bitmap":"a.png","tileSize":8,"characters":"AB"})", "a.png", 8, "AB"},
        {R"({"bitmap":"a.png","tileSize":7.9,"characters":"AB"})", "a.png", 7, "AB"},
        {R"({})", "null", 0, "null"},
        {R"({"bitmap":null,"tileSize":"8","characters":5})", "null", 0, "5"},
        {R"([1,2])", "null", 0, "null"},
        {R"({"characters":"\u0410\u0411"})", "null", 0, "\xD0\x90\xD0\x91"},
        {R"({"tileSize":1e300})", "null", 2147483647, "null"},
    };
    for (const Case& c : cases) {
        const FontDescription d = FontDescription::parse(c.json);
        EXPECT_EQ(d.bitmap, c.bitmap) << c.json;
        EXPECT_EQ(d.tileSize, c.tileSize) << c.json;
        EXPECT_EQ(d.characters, c.characters) << c.json;
    }
    // Empty text, an unclosed object, a missing value, 100 nested arrays and an invalid UTF-8 byte
    // all fail with an "Invalid JSON: " message.
    for (const std::string& bad :
         std::vector<std::string>{"", "{", R"({"a":})", std::string(100, '[') + std::string(100, ']'),
                                  std::string("{\"characters\":\"\xFF\"}")}) {
        const std::string error = qubtest::errorOf([&] { (void)FontDescription::parse(bad); });
        EXPECT_EQ(error.rfind("Invalid JSON: ", 0), 0u) << bad << ": " << error;
    }
}

TEST(FontJson, MakesTheGlyphTilesetAndTheFont) {
    qub::testing::TempDir dir("fontjson");
    std::filesystem::create_directories(dir.file("fonts"));
    // Three 4-pixel cells: a glyph, an empty cell (a space), a glyph.
    std::vector<std::uint32_t> px(12 * 4, 0);
    px[0] = 0xFFFFFFFF;
    px[8 + 12] = 0xFFFFFFFF;
    qub::testing::writePng(dir.file("fonts/big.PNG"), 12, 4, px);
    // The bitmap path "sub/../big.PNG" resolves to fonts/big.PNG, and the upper-case extension is
    // still accepted as PNG.
    std::ofstream(dir.file("fonts/big.json")) << R"({"bitmap":"sub/../big.PNG","tileSize":4,"characters":"A \u0416"})";
    Converter converter;
    // Two null slots before any file: the glyph tileset and the font.
    EXPECT_EQ(converter.getChunks(), (std::vector<std::shared_ptr<qub::rom::RomChunk>>{nullptr, nullptr}));
    const qub::Palette palette({0, 0xFFFFFF});
    const auto chunks = converter.process(dir.file("fonts/big.json"), palette).getChunks();
    ASSERT_EQ(chunks.size(), 2u);
    // The glyph tileset is named "font:" followed by the chunk name. Header byte 2 is its tile
    // count.
    EXPECT_EQ(chunks[0]->chunkType, 1);
    EXPECT_EQ(chunks[0]->name, "font:big");
    EXPECT_EQ((*chunks[0]->data)[2], 2); // the empty cell gives no tile
    // Type 4 is the font chunk, named by the description file. Its payload is the characters as
    // UTF-8, where Ж is D0 96.
    EXPECT_EQ(chunks[1]->chunkType, 4);
    EXPECT_EQ(chunks[1]->name, "big");
    EXPECT_EQ(*chunks[1]->data, (Bytes{'A', ' ', 0xD0, 0x96}));

    // Failures keep the chunks of the last description that converted.
    struct Case {
        const char* file;
        std::string json;
        std::string error;
    };
    std::ofstream(dir.file("fonts/sheet.bmp")) << "BM";
    std::ofstream(dir.file("fonts/sheet")) << "";
    // The failures cover the path checks and the format checks. A missing bitmap is reported by
    // its resolved path, and an absent bitmap field resolves to "fonts/null". The format is taken
    // from the extension, which is empty when there is none. A missing tileSize is 0, which fails
    // the PNG size check.
    const Case cases[] = {
        {"missing.json", R"({"bitmap":"x/../nothere.png"})",
         "Bitmap file <" + dir.file("fonts/nothere.png") + "> doesn't exist"},
        {"nobitmap.json", R"({"tileSize":4})", "Bitmap file <" + dir.file("fonts/null") + "> doesn't exist"},
        {"bmp.json", R"({"bitmap":"sheet.bmp","tileSize":4})", "Unsupported tileset bitmap format: bmp"},
        {"noext.json", R"({"bitmap":"sheet","tileSize":4})", "Unsupported tileset bitmap format: "},
        {"size.json", R"({"bitmap":"big.PNG"})", "Invalid PNG size: width % 0 != 0 || height % 0 != 0"},
        {"bad.json", R"({"bitmap":)", "Invalid JSON: "},
    };
    for (const Case& c : cases) {
        std::ofstream(dir.file(std::string("fonts/") + c.file)) << c.json;
        const std::string error =
            qubtest::errorOf([&] { converter.process(dir.file(std::string("fonts/") + c.file), palette); });
        EXPECT_FALSE(error.empty()) << c.file;
        // Only the start of each message is compared, since some messages carry more text after
        // it.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.file;
        // Each failure leaves the chunks of big.json in place.
        EXPECT_EQ(converter.getChunks(), chunks) << c.file;
    }
    EXPECT_THROW(converter.process(dir.file("fonts/absent.json"), palette), qub::Error);
}
