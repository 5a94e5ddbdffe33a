// PNG sheets cut into palette-mapped square tiles.
#include "qub/rom/TilesetChunk.hpp"

#include "qub/Error.hpp"
#include "qub/Palette.hpp"
#include "qub/formats/PngFixture.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using qub::rom::TilesetChunk;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Returns the message of the error thrown by fromPNG; the cases expect an empty string when the
// conversion succeeds.
std::string errorOf(const std::string& path, int tileSize) {
    return qubtest::errorOf([&] { (void)TilesetChunk::fromPNG(path, "t", tileSize, qub::Palette({0, 0xFFFFFF})); });
}

} // namespace

TEST(TilesetChunkFromPng, CutsMapsAndDropsEmptyTiles) {
    qub::testing::TempDir dir("frompng");
    // 24 x 16, tile 8: six cells; (0,0) is transparent black, (1,0) opaque black, the rest
    // red and white in patterns, (2,1) equal to (1,1).
    std::vector<std::uint32_t> px(24 * 16, 0);
    // Pixels are 0xRRGGBBAA values in a row-major buffer 24 wide.
    auto set = [&](int x, int y, std::uint32_t c) { px[static_cast<std::size_t>(y * 24 + x)] = c; };
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x) set(x, y, 0x000000FF);
    set(17, 0, 0xF00000FF); // nearest red
    set(23, 7, 0xFFFFFF00); // transparent but not all zero: mapped, to white
    set(9, 9, 0xFFFFFFFF);
    set(17, 9, 0xFEFEFEFF);
    set(3, 12, 0x0000FF20); // blue: nearest is black (index 0) here
    qub::testing::writePng(dir.file("s.png"), 24, 16, px);

    // Index 0 is black, 1 is red and 2 is white.
    const qub::Palette palette({0, 0xFF0000, 0xFFFFFF});
    const auto chunk = TilesetChunk::fromPNG(dir.file("s.png"), "font:x", 8, palette);
    // Type 1 is the tileset chunk type, also used for font glyphs.
    EXPECT_EQ(chunk->chunkType, 1);
    EXPECT_EQ(chunk->name, "font:x");
    const Bytes& p = *chunk->data;
    // Tiles kept: (2,0), (1,1), (2,1); (0,0) is empty, opaque black maps to index 0 and so
    // does the blue pixel of (0,1).
    ASSERT_EQ(p.size(), 6u + 3 * 64);
    // The header holds the tile width 8, the tile height 8 and the tile count 3.
    EXPECT_EQ(Bytes(p.begin(), p.begin() + 6), (Bytes{8, 8, 3, 0, 0, 0}));
    Bytes t1(64, 0), t2(64, 0);
    // t1 is tile (2,0). Pixel (17,0) lands at local 1 and maps to red. Pixel (23,7) lands at local
    // 7 * 8 + 7 = 63 and maps to white.
    t1[1] = 1;
    t1[63] = 2;
    // t2 is tile (1,1). Pixel (9,9) lands at local 1 * 8 + 1 = 9. Tile (2,1) has 0xFEFEFE at the
    // same spot, which also maps to white, so the two tiles are equal.
    t2[9] = 2;
    EXPECT_EQ(Bytes(p.begin() + 6, p.begin() + 70), t1);
    EXPECT_EQ(Bytes(p.begin() + 70, p.begin() + 134), t2);
    EXPECT_EQ(Bytes(p.begin() + 134, p.end()), t2); // equal tiles are all kept
}

// Both image sides must be multiples of the tile size. For 24 x 16 with tile 16, 24 % 16 = 8, so
// it fails. Zero and negative sizes come back as the same message instead of a crash.
TEST(TilesetChunkFromPng, SizeErrors) {
    qub::testing::TempDir dir("frompng-size");
    qub::testing::writePng(dir.file("s.png"), 24, 16, std::vector<std::uint32_t>(24 * 16, 0xFFFFFFFF));
    qub::testing::writePng(dir.file("big.png"), 256, 256, std::vector<std::uint32_t>(256 * 256, 0xFFFFFFFF));
    struct Case {
        std::string file;
        int tileSize;
        const char* error;
    };
    const Case cases[] = {
        {"s.png", 16, "Invalid PNG size: width % 16 != 0 || height % 16 != 0"},
        {"s.png", 0, "Invalid PNG size: width % 0 != 0 || height % 0 != 0"},
        {"s.png", -8, "Invalid PNG size: width % -8 != 0 || height % -8 != 0"},
        {"s.png", 8, ""},
        {"big.png", 256, "Tile cannot be larger than 255px for any dimension"},
        {"big.png", 128, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(dir.file(c.file), c.tileSize), c.error) << c.file << " " << c.tileSize;
    EXPECT_EQ(errorOf(dir.file("none.png"), 8).rfind("Cannot read file <", 0), 0u);
}

// Each primary image and its primary_check counterpart must either fail with the same message or
// give identical tile bytes, at tile sizes 1, 4 and 8.
TEST(TilesetChunkFromPng, PngSuiteAgreesWithItsAnswerKey) {
    const std::string suite = std::string(QUB_TESTDATA_DIR) + "/png/pngsuite/";
    const qub::Palette palette({0, 0x1A1C2C, 0x5D275D, 0xB13E53, 0xEF7D57, 0xFFCD75, 0xA7F070, 0x38B764, 0x257179,
                                0x29366F, 0x3B5DC9, 0x41A6F6, 0x73EFF7, 0xF4F4F4, 0x94B0C2, 0x566C86, 0x333C57});
    int compared = 0;
    for (const auto& e : std::filesystem::directory_iterator(suite + "primary")) {
        const std::string name = e.path().filename().string();
        SCOPED_TRACE(name);
        const std::string check = suite + "primary_check/" + name;
        for (const int size : {1, 4, 8}) {
            const std::string a = errorOf(e.path().string(), size);
            EXPECT_EQ(a, errorOf(check, size));
            if (!a.empty()) continue;
            EXPECT_EQ(*TilesetChunk::fromPNG(e.path().string(), "t", size, palette)->data,
                      *TilesetChunk::fromPNG(check, "t", size, palette)->data);
            ++compared;
        }
    }
    // Requiring over 100 successful comparisons keeps an empty or missing suite directory from
    // letting the test pass.
    EXPECT_GT(compared, 100);
}
